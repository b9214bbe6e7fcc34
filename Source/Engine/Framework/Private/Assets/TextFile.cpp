#include "Assets/TextFile.h"

#include <fstream>
#include <string>

bool ReadTextFileLines(const FString& Path, TArray<FString>& OutLines)
{
    std::ifstream File(Path.ToStdString(), std::ios::binary);
    if (!File)
    {
        return false;
    }
    OutLines.Reset();
    std::string Line;
    while (std::getline(File, Line))
    {
        if (!Line.empty() && Line.back() == '\r')
        {
            Line.pop_back();
        }
        OutLines.Add(FString(std::move(Line)));
    }
    return !File.bad();
}
