#pragma once

// Small helpers for the files and command lines tests handle, written once: whole files read and
// written as bytes, text split into lines, a word quoted for the shell, and the name a log's backup
// takes (checked here on its own, not through the engine's reader of it).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& Path)
{
    std::ifstream File(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(File), {});
}

// Makes or replaces the file with exactly Text.
inline void WriteFile(const std::filesystem::path& Path, const std::string& Text)
{
    std::ofstream(Path, std::ios::binary) << Text;
}

// Text's lines without their '\n'; a last line without one counts too.
inline std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> Result;
    std::istringstream Stream(Text);
    for (std::string Line; std::getline(Stream, Line);)
    {
        Result.push_back(Line);
    }
    return Result;
}

// Text as one word of a shell command line, whatever it holds: in single quotes, each quote of its own
// written '\''.
inline std::string ShellQuoted(const std::string& Text)
{
    std::string Quoted = "'";
    for (const char C : Text)
    {
        Quoted += C == '\'' ? std::string("'\\''") : std::string(1, C);
    }
    return Quoted + "'";
}

// Text with every From replaced by To.
inline std::string Replaced(std::string Text, const std::string& From, const std::string& To)
{
    for (size_t At = Text.find(From); At != std::string::npos; At = Text.find(From, At + To.size()))
    {
        Text.replace(At, From.size(), To);
    }
    return Text;
}

// Whether the file holds Line as a line of its own, ended by '\n' (a line still being written is not
// one yet).
inline bool FileHasLine(const std::filesystem::path& Path, const std::string& Line)
{
    return ("\n" + ReadFile(Path)).find("\n" + Line + "\n") != std::string::npos;
}

// Whether FileName is the name of a backup of the log Stem.log: Stem-backup-YYYY.MM.DD-HH.MM.SS.mmm.log.
inline bool IsLogBackupFileName(const std::string& FileName, const std::string& Stem = "Orvane")
{
    static const std::regex Time(R"(-backup-\d{4}\.\d{2}\.\d{2}-\d{2}\.\d{2}\.\d{2}\.\d{3}\.log)");
    return FileName.rfind(Stem, 0) == 0 && std::regex_match(FileName.substr(Stem.size()), Time);
}
