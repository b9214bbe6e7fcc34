#pragma once

// Scratch space for tests. ProgramScratchDirectory() is a directory of the test program's own under
// the system's temporary directory, named "OrvaneTest-" and a random number, made on first use; tests
// put their files and folders below it under names of their choice. Test programs that run at the same
// time, in one checkout or in several, never share a file. The directory is removed when the program
// ends, unless one of its tests failed: then it stays for the files to be looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

class FScratchDirectory
{
public:
    explicit FScratchDirectory(const std::string& Stem)
    {
        std::random_device Seed;
        std::mt19937_64 Random((static_cast<unsigned long long>(Seed()) << 32) ^ Seed());
        for (int Attempt = 0; Attempt < 100; ++Attempt)
        {
            const std::filesystem::path Candidate =
                std::filesystem::temp_directory_path() / (Stem + "-" + std::to_string(Random()));
            std::error_code Error;
            if (std::filesystem::create_directory(Candidate, Error))
            {
                Root = Candidate;
                return;
            }
            if (Error)
            {
                throw std::runtime_error("cannot make the scratch directory " + Candidate.string() + ": " +
                                         Error.message());
            }
        }
        throw std::runtime_error("no free scratch directory name for " + Stem);
    }
    ~FScratchDirectory()
    {
        const ::testing::UnitTest* Tests = ::testing::UnitTest::GetInstance();
        if (Tests && Tests->Failed())
        {
            return;
        }
        std::error_code Error;
        std::filesystem::remove_all(Root, Error);
    }
    FScratchDirectory(const FScratchDirectory&) = delete;
    FScratchDirectory& operator=(const FScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return Root; }

private:
    std::filesystem::path Root;
};

inline const std::filesystem::path& ProgramScratchDirectory()
{
    static const FScratchDirectory Directory("OrvaneTest");
    return Directory.Path();
}
