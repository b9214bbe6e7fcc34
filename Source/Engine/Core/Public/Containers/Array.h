/*
 * Wraps contiguous vector storage behind signed 32-bit counts and indices, with INDEX_NONE as the
 * answer when a search finds nothing. Searches by value build on Find and searches by condition on
 * IndexOfByPredicate, both linear scans from the front. A negative count aborts where it would
 * resize, fill or append, but the pointer constructor and Reserve treat it as zero. Pointers,
 * references and iterators point into the storage, so growth that reallocates it leaves them
 * dangling.
 */
#pragma once

// TArray: a dynamic array over std::vector with int32 indices. Indexing is checked: an index outside
// [0, Num()) aborts through check() instead of reading past the storage.

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T> class TArray
{
    // std::vector<bool> packs its values into bits, so it could not supply the T* and T& that
    // GetData and operator[] return.
    static_assert(!std::is_same_v<T, bool>, "TArray<bool> is not supported; use TArray<uint8>");

public:
    using ElementType = T;

    TArray() = default;
    TArray(std::initializer_list<T> Items) : Data(Items) {}
    // A count of zero or less gives an empty array instead of a range that ends before it begins.
    TArray(const T* Items, int32 Count) : Data(Items, Items + (Count > 0 ? Count : 0)) {}

    int32 Num() const { return static_cast<int32>(Data.size()); }
    int32 Max() const { return static_cast<int32>(Data.capacity()); }
    bool IsEmpty() const { return Data.empty(); }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }

    T* GetData() { return Data.data(); }
    const T* GetData() const { return Data.data(); }

    T& operator[](int32 Index)
    {
        check(IsValidIndex(Index));
        return Data[static_cast<size_t>(Index)];
    }
    const T& operator[](int32 Index) const
    {
        check(IsValidIndex(Index));
        return Data[static_cast<size_t>(Index)];
    }

    // Counts back from the end: with five elements, Last(1) is index 3. On an empty array Last()
    // asks for index -1, which the check in operator[] rejects.
    T& Last(int32 IndexFromEnd = 0) { return (*this)[Num() - 1 - IndexFromEnd]; }
    const T& Last(int32 IndexFromEnd = 0) const { return (*this)[Num() - 1 - IndexFromEnd]; }
    T& Top() { return Last(); }
    const T& Top() const { return Last(); }

    int32 Add(const T& Item)
    {
        Data.push_back(Item);
        return Num() - 1;
    }
    int32 Add(T&& Item)
    {
        Data.push_back(std::move(Item));
        return Num() - 1;
    }
    template <typename... ArgTypes> int32 Emplace(ArgTypes&&... Args)
    {
        Data.emplace_back(std::forward<ArgTypes>(Args)...);
        return Num() - 1;
    }
    // Returns the element itself instead of its index; the reference is good only until the
    // storage is reallocated or the element is moved or removed.
    template <typename... ArgTypes> T& Emplace_GetRef(ArgTypes&&... Args)
    {
        return Data.emplace_back(std::forward<ArgTypes>(Args)...);
    }
    // Returns the index of the equal element if there is one: on {4, 7}, adding 7 returns 1 and
    // changes nothing. The scan makes each call cost time in proportion to Num().
    int32 AddUnique(const T& Item)
    {
        const int32 Existing = Find(Item);
        return Existing != INDEX_NONE ? Existing : Add(Item);
    }
    void Push(const T& Item) { Add(Item); }

    // Appends Count value-initialised elements and returns the index of the first.
    int32 AddDefaulted(int32 Count = 1)
    {
        // Must be read before the resize: with three elements, AddDefaulted(2) returns 3 and
        // creates indices 3 and 4.
        const int32 First = Num();
        Data.resize(Data.size() + static_cast<size_t>(CheckedCount(Count)));
        return First;
    }
    int32 AddZeroed(int32 Count = 1)
    {
        const int32 First = AddDefaulted(Count);
        // Value-initialisation runs any default member initialisers of T, so the new elements are
        // cleared in a second step.
        ZeroRange(First, Num());
        return First;
    }

    void Append(const TArray& Other) { Data.insert(Data.end(), Other.Data.begin(), Other.Data.end()); }
    void Append(TArray&& Other)
    {
        Data.insert(Data.end(), std::make_move_iterator(Other.Data.begin()), std::make_move_iterator(Other.Data.end()));
        // The insert leaves Other with its old count of moved-from elements, so they are dropped
        // to leave it empty.
        Other.Data.clear();
    }
    void Append(const T* Items, int32 Count) { Data.insert(Data.end(), Items, Items + CheckedCount(Count)); }
    void Append(std::initializer_list<T> Items) { Data.insert(Data.end(), Items); }
    TArray& operator+=(const TArray& Other)
    {
        Append(Other);
        return *this;
    }

    // Inserts before Index; Index may equal Num() (append).
    int32 Insert(const T& Item, int32 Index)
    {
        check(Index >= 0 && Index <= Num());
        Data.insert(Data.begin() + Index, Item);
        return Index;
    }
    int32 Insert(T&& Item, int32 Index)
    {
        check(Index >= 0 && Index <= Num());
        Data.insert(Data.begin() + Index, std::move(Item));
        return Index;
    }

    // Later elements shift down and keep their order: removing two at index 1 from {1, 2, 3, 4}
    // leaves {1, 4}. The capacity does not shrink.
    void RemoveAt(int32 Index, int32 Count = 1)
    {
        check(Count >= 0 && Index >= 0 && Index + Count <= Num());
        Data.erase(Data.begin() + Index, Data.begin() + Index + Count);
    }
    // Removes every element equal to Item; returns how many were removed.
    int32 Remove(const T& Item)
    {
        return RemoveAll([&Item](const T& Element) { return Element == Item; });
    }
    // Removes only the first equal element and returns 1, or 0 when there is none.
    int32 RemoveSingle(const T& Item)
    {
        const int32 Index = Find(Item);
        if (Index == INDEX_NONE)
        {
            return 0;
        }
        RemoveAt(Index);
        return 1;
    }
    template <typename Predicate> int32 RemoveAll(Predicate Pred)
    {
        // remove_if packs the kept elements at the front in their old order and returns where they
        // end. Dropping the even numbers from {1, 2, 3, 4} puts 1 and 3 first and leaves two
        // leftover slots to erase.
        const auto NewEnd = std::remove_if(Data.begin(), Data.end(), Pred);
        // Counted before the erase, which invalidates NewEnd.
        const int32 Removed = static_cast<int32>(Data.end() - NewEnd);
        Data.erase(NewEnd, Data.end());
        return Removed;
    }
    T Pop()
    {
        check(!IsEmpty());
        // The value is moved out first because pop_back destroys the slot.
        T Item = std::move(Data.back());
        Data.pop_back();
        return Item;
    }

    // Reset keeps the storage (for reuse at the same size); Empty releases it.
    void Reset(int32 NewSize = 0)
    {
        Data.clear();
        Reserve(NewSize);
    }
    void Empty(int32 Slack = 0)
    {
        // The temporary takes over the old buffer and frees it at the end of this statement;
        // clear() would keep the capacity.
        std::vector<T>().swap(Data);
        Reserve(Slack);
    }
    // Count is the total capacity wanted, not room beyond Num(). It never shrinks the storage or
    // changes Num().
    void Reserve(int32 Count)
    {
        if (Count > 0)
        {
            Data.reserve(static_cast<size_t>(Count));
        }
    }

    // New elements are value-initialised (zero for plain numbers and records without initialisers).
    void SetNum(int32 NewNum) { Data.resize(static_cast<size_t>(CheckedCount(NewNum))); }
    // New elements have all bytes zero, as their default initialisers would not guarantee.
    void SetNumZeroed(int32 NewNum)
    {
        // The old size marks where the new elements start. Growing from 3 to 5 clears only indices
        // 3 and 4; shrinking clears nothing.
        const int32 OldNum = Num();
        SetNum(NewNum);
        if (NewNum > OldNum)
        {
            ZeroRange(OldNum, NewNum);
        }
    }
    // Replaces the whole contents with Count copies of Value.
    void Init(const T& Value, int32 Count) { Data.assign(static_cast<size_t>(CheckedCount(Count)), Value); }

    int32 Find(const T& Item) const
    {
        const auto It = std::find(Data.begin(), Data.end(), Item);
        return It == Data.end() ? INDEX_NONE : static_cast<int32>(It - Data.begin());
    }
    // OutIndex is written on failure too, and then holds INDEX_NONE.
    bool Find(const T& Item, int32& OutIndex) const
    {
        OutIndex = Find(Item);
        return OutIndex != INDEX_NONE;
    }
    int32 FindLast(const T& Item) const
    {
        // On an empty array Index starts at -1, so the loop body is skipped.
        for (int32 Index = Num() - 1; Index >= 0; --Index)
        {
            if (Data[static_cast<size_t>(Index)] == Item)
            {
                return Index;
            }
        }
        return INDEX_NONE;
    }
    // Key can be of another type as long as Element == Key compiles, so a lookup need not build a
    // whole T.
    template <typename KeyType> int32 IndexOfByKey(const KeyType& Key) const
    {
        return IndexOfByPredicate([&Key](const T& Element) { return Element == Key; });
    }
    template <typename Predicate> int32 IndexOfByPredicate(Predicate Pred) const
    {
        const auto It = std::find_if(Data.begin(), Data.end(), Pred);
        return It == Data.end() ? INDEX_NONE : static_cast<int32>(It - Data.begin());
    }
    // The pointer refers to the stored element, so the caller can edit it in place; null means no
    // match.
    template <typename Predicate> T* FindByPredicate(Predicate Pred)
    {
        const int32 Index = IndexOfByPredicate(Pred);
        return Index == INDEX_NONE ? nullptr : &Data[static_cast<size_t>(Index)];
    }
    template <typename Predicate> const T* FindByPredicate(Predicate Pred) const
    {
        const int32 Index = IndexOfByPredicate(Pred);
        return Index == INDEX_NONE ? nullptr : &Data[static_cast<size_t>(Index)];
    }
    // Copies the matches in their order and leaves this array unchanged.
    template <typename Predicate> TArray FilterByPredicate(Predicate Pred) const
    {
        TArray Result;
        for (const T& Element : Data)
        {
            if (Pred(Element))
            {
                Result.Add(Element);
            }
        }
        return Result;
    }
    bool Contains(const T& Item) const { return Find(Item) != INDEX_NONE; }
    template <typename Predicate> bool ContainsByPredicate(Predicate Pred) const
    {
        return IndexOfByPredicate(Pred) != INDEX_NONE;
    }

    void Sort() { std::sort(Data.begin(), Data.end()); }
    // Pred must be a strict ordering, such as A < B and not A <= B; otherwise the behaviour is
    // undefined. Elements that compare equal may change places, which StableSort prevents.
    template <typename Predicate> void Sort(Predicate Pred) { std::sort(Data.begin(), Data.end(), Pred); }
    void StableSort() { std::stable_sort(Data.begin(), Data.end()); }
    template <typename Predicate> void StableSort(Predicate Pred) { std::stable_sort(Data.begin(), Data.end(), Pred); }

    bool operator==(const TArray& Other) const { return Data == Other.Data; }
    bool operator!=(const TArray& Other) const { return !(*this == Other); }

    auto begin() { return Data.begin(); }
    auto end() { return Data.end(); }
    auto begin() const { return Data.begin(); }
    auto end() const { return Data.end(); }

private:
    // Hands Count back so that the check can sit inside an expression, ahead of the cast to size_t
    // that would turn -1 into a huge size.
    static int32 CheckedCount(int32 Count)
    {
        check(Count >= 0);
        return Count;
    }
    void ZeroRange(int32 First, int32 Last)
    {
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            // Skips memset for an empty range, where the data pointer may be null.
            if (Last > First)
            {
                std::memset(static_cast<void*>(Data.data() + First), 0, sizeof(T) * static_cast<size_t>(Last - First));
            }
        }
        else
        {
            // Overwriting the bytes of a type that manages its own memory would corrupt it, so
            // such elements are assigned a fresh T().
            for (int32 Index = First; Index < Last; ++Index)
            {
                Data[static_cast<size_t>(Index)] = T();
            }
        }
    }

    std::vector<T> Data;
};
