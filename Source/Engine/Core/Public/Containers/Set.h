/*
 * Keeps the elements in a vector for ordered iteration and a hash table from each element to its
 * position there. Adding, removing and emptying update both together, because lookups trust the
 * stored position without searching the vector.
 */
#pragma once

// TSet: a hashed set that keeps its elements in insertion order (removal moves the last element into
// the hole), so iterating it is deterministic. Elements hash with GetTypeHash and compare with ==.

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <unordered_map>
#include <vector>

// Lets the standard hash containers use GetTypeHash. Keys that compare equal must hash alike, or
// lookups miss them.
template <typename KeyType> struct TTypeHasher
{
    size_t operator()(const KeyType& Key) const { return static_cast<size_t>(GetTypeHash(Key)); }
};

template <typename T> class TSet
{
public:
    TSet() = default;
    TSet(std::initializer_list<T> Items)
    {
        for (const T& Item : Items)
        {
            Add(Item);
        }
    }

    int32 Num() const { return static_cast<int32>(Elements.size()); }
    bool IsEmpty() const { return Elements.empty(); }

    // Adds Item unless an equal element is present; reports which through bIsAlreadyInSet.
    void Add(const T& Item, bool* bIsAlreadyInSet = nullptr)
    {
        const bool bFound = Index.contains(Item);
        if (!bFound)
        {
            // Num() is still the old size here, which is the slot that push_back fills next.
            Index.emplace(Item, Num());
            Elements.push_back(Item);
        }
        if (bIsAlreadyInSet)
        {
            *bIsAlreadyInSet = bFound;
        }
    }
    bool Contains(const T& Item) const { return Index.contains(Item); }
    // The pointer is const because editing an element would put it out of step with its hash
    // entry.
    const T* Find(const T& Item) const
    {
        const auto It = Index.find(Item);
        return It == Index.end() ? nullptr : &Elements[static_cast<size_t>(It->second)];
    }
    int32 Remove(const T& Item)
    {
        const auto It = Index.find(Item);
        if (It == Index.end())
        {
            return 0;
        }
        // Copied out first, since the erase invalidates It.
        const size_t Hole = static_cast<size_t>(It->second);
        Index.erase(It);
        // Removing 5 from {5, 6, 7} moves 7 into slot 0 and changes its entry from 2 to 0, giving
        // {7, 6}. When the hole is the last slot, nothing needs to move.
        if (Hole + 1 != Elements.size())
        {
            Elements[Hole] = std::move(Elements.back());
            Index[Elements[Hole]] = static_cast<int32>(Hole);
        }
        Elements.pop_back();
        return 1;
    }
    void Empty()
    {
        Elements.clear();
        Index.clear();
    }
    void Reset() { Empty(); }
    void Reserve(int32 Count)
    {
        if (Count > 0)
        {
            Elements.reserve(static_cast<size_t>(Count));
            Index.reserve(static_cast<size_t>(Count));
        }
    }
    TArray<T> Array() const
    {
        TArray<T> Result;
        Result.Reserve(Num());
        for (const T& Element : Elements)
        {
            Result.Add(Element);
        }
        return Result;
    }

    auto begin() const { return Elements.begin(); }
    auto end() const { return Elements.end(); }

private:
    std::vector<T> Elements;
    std::unordered_map<T, int32, TTypeHasher<T>> Index;
};
