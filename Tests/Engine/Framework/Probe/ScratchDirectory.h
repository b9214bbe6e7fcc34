#pragma once

// A fixture whose every test has a directory of its own under the test program's scratch directory, named for
// the suite and the test (tests run in parallel processes), made empty before the test and removed after.

#include "CoreMinimal.h"
#include "TestScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class FScratchDirectoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* Test = ::testing::UnitTest::GetInstance()->current_test_info();
        Root = ProgramScratchDirectory() / (std::string(Test->test_suite_name()) + "." + Test->name());
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root);
    }
    void TearDown() override { std::filesystem::remove_all(Root); }
    FString PathOf(const char* Name) const { return FString((Root / Name).generic_string()); }

    std::filesystem::path Root;
};
