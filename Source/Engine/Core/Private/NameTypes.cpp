/*
 * Turns names into indices of one table shared by all threads. Texts that differ only in case get
 * the same index, and the first spelling is the one printed: after "Door", the name "DOOR" also
 * prints as "Door". Entries are never removed, so an index stays valid.
 */
#include "UObject/NameTypes.h"

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace
{
struct FNameTable
{
    std::mutex Lock;
    std::deque<std::string> Spellings{"None"}; // a deque keeps the addresses of earlier entries stable
    // Index 0 is seeded as "None" in both containers, so any spelling of that word finds it.
    std::unordered_map<std::string, uint32> ByFoldedText{{"none", 0}};
};

FNameTable& GetNameTable()
{
    // Never destroyed: static objects may make or print names during static destruction.
    static FNameTable* Table = new FNameTable;
    return *Table;
}

std::string Folded(const TCHAR* Text)
{
    std::string Result(Text);
    for (char& C : Result)
    {
        C = FChar::ToLower(C);
    }
    return Result;
}
} // namespace

FName::FName(const TCHAR* Text)
{
    if (!Text || !*Text)
    {
        return;
    }
    FNameTable& Table = GetNameTable();
    std::string Key = Folded(Text);
    std::lock_guard Guard(Table.Lock);
    // The current size of Spellings is the index the new text is about to get. Both containers
    // must therefore grow together, under the same lock.
    const auto [It, bAdded] =
        Table.ByFoldedText.try_emplace(std::move(Key), static_cast<uint32>(Table.Spellings.size()));
    if (bAdded)
    {
        Table.Spellings.emplace_back(Text);
    }
    Index = It->second;
}

FString FName::ToString() const
{
    FNameTable& Table = GetNameTable();
    std::lock_guard Guard(Table.Lock);
    return FString(Table.Spellings[Index]);
}
