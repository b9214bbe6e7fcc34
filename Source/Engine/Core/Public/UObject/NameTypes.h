#pragma once

// FName: an interned name. Names compare and hash by their entry in a process-wide table, without
// regard to the case of ASCII letters; ToString gives the spelling under which the name was first made.
// The table lives for the whole process (it is never destroyed), so names made by static objects stay
// valid during static destruction. Making a name takes a lock; comparing and copying do not.

#include "Containers/String.h"
#include "CoreTypes.h"

enum EName : uint32
{
    NAME_None = 0
};

class FName
{
public:
    FName() = default;
    FName(EName) {}
    FName(const TCHAR* Text);
    explicit FName(const FString& Text) : FName(*Text) {}

    bool IsNone() const { return Index == 0; }
    FString ToString() const;
    void ToString(FString& Out) const { Out = ToString(); }
    uint32 GetComparisonIndex() const { return Index; }

    bool operator==(const FName& Other) const { return Index == Other.Index; }
    bool operator==(EName Other) const { return Index == static_cast<uint32>(Other); }
    // Orders by the time of interning, not alphabetically; for sorted containers only.
    bool FastLess(const FName& Other) const { return Index < Other.Index; }

private:
    uint32 Index = 0;
};

inline uint32 GetTypeHash(const FName& Name)
{
    return GetTypeHash(Name.GetComparisonIndex());
}
