#pragma once

// TMap: a hashed map that keeps its pairs in insertion order (removal moves the last pair into the
// hole), so iterating it is deterministic. Keys hash with GetTypeHash and compare with ==. Adding may
// move the pairs: references and pointers into the map last only until the next Add.

#include "Containers/Array.h"
#include "Containers/Set.h"
#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <unordered_map>
#include <utility>
#include <vector>

template <typename KeyType, typename ValueType> struct TPair
{
    KeyType Key;
    ValueType Value;

    bool operator==(const TPair& Other) const = default;
};

template <typename KeyType, typename ValueType> class TMap
{
public:
    using ElementType = TPair<KeyType, ValueType>;

    TMap() = default;
    TMap(std::initializer_list<ElementType> Items)
    {
        for (const ElementType& Item : Items)
        {
            Add(Item.Key, Item.Value);
        }
    }

    int32 Num() const { return static_cast<int32>(Pairs.size()); }
    bool IsEmpty() const { return Pairs.empty(); }

    // Sets the value of Key, replacing any value it had; returns the stored value.
    ValueType& Add(const KeyType& Key, const ValueType& Value)
    {
        ValueType& Slot = FindOrAdd(Key);
        Slot = Value;
        return Slot;
    }
    ValueType& Add(const KeyType& Key, ValueType&& Value)
    {
        ValueType& Slot = FindOrAdd(Key);
        Slot = std::move(Value);
        return Slot;
    }
    ValueType& Emplace(const KeyType& Key, ValueType Value) { return Add(Key, std::move(Value)); }

    // The value of Key, added value-initialised when the key is new.
    ValueType& FindOrAdd(const KeyType& Key)
    {
        const auto It = Index.find(Key);
        if (It != Index.end())
        {
            return Pairs[static_cast<size_t>(It->second)].Value;
        }
        Index.emplace(Key, Num());
        Pairs.push_back(ElementType{Key, ValueType()});
        return Pairs.back().Value;
    }
    ValueType& FindOrAdd(const KeyType& Key, const ValueType& Default)
    {
        if (ValueType* Existing = Find(Key))
        {
            return *Existing;
        }
        return Add(Key, Default);
    }

    ValueType* Find(const KeyType& Key)
    {
        const auto It = Index.find(Key);
        return It == Index.end() ? nullptr : &Pairs[static_cast<size_t>(It->second)].Value;
    }
    const ValueType* Find(const KeyType& Key) const
    {
        const auto It = Index.find(Key);
        return It == Index.end() ? nullptr : &Pairs[static_cast<size_t>(It->second)].Value;
    }
    // A copy of the value of Key, or a value-initialised one when the key is absent.
    ValueType FindRef(const KeyType& Key) const
    {
        const ValueType* Value = Find(Key);
        return Value ? *Value : ValueType();
    }
    ValueType& FindChecked(const KeyType& Key)
    {
        ValueType* Value = Find(Key);
        check(Value != nullptr);
        return *Value;
    }
    const ValueType& FindChecked(const KeyType& Key) const
    {
        const ValueType* Value = Find(Key);
        check(Value != nullptr);
        return *Value;
    }
    // The key must be present (aborts otherwise); use Find or FindOrAdd when it may not be.
    ValueType& operator[](const KeyType& Key) { return FindChecked(Key); }
    const ValueType& operator[](const KeyType& Key) const { return FindChecked(Key); }

    bool Contains(const KeyType& Key) const { return Index.contains(Key); }

    int32 Remove(const KeyType& Key)
    {
        const auto It = Index.find(Key);
        if (It == Index.end())
        {
            return 0;
        }
        const size_t Hole = static_cast<size_t>(It->second);
        Index.erase(It);
        if (Hole + 1 != Pairs.size())
        {
            Pairs[Hole] = std::move(Pairs.back());
            Index[Pairs[Hole].Key] = static_cast<int32>(Hole);
        }
        Pairs.pop_back();
        return 1;
    }
    void Empty()
    {
        Pairs.clear();
        Index.clear();
    }
    void Reset() { Empty(); }
    void Reserve(int32 Count)
    {
        if (Count > 0)
        {
            Pairs.reserve(static_cast<size_t>(Count));
            Index.reserve(static_cast<size_t>(Count));
        }
    }

    int32 GenerateKeyArray(TArray<KeyType>& OutKeys) const
    {
        OutKeys.Reset(Num());
        for (const ElementType& Pair : Pairs)
        {
            OutKeys.Add(Pair.Key);
        }
        return OutKeys.Num();
    }

    auto begin() { return Pairs.begin(); }
    auto end() { return Pairs.end(); }
    auto begin() const { return Pairs.begin(); }
    auto end() const { return Pairs.end(); }

private:
    std::vector<ElementType> Pairs;
    std::unordered_map<KeyType, int32, TTypeHasher<KeyType>> Index;
};
