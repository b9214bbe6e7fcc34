#pragma once

// An output device that hears every log line from its construction to its destruction, formatted as
// the log writes it.

#include "CoreMinimal.h"

class FLogCapture : public FOutputDevice
{
public:
    FLogCapture() { FLogOutput::Get().AddOutputDevice(this); }
    ~FLogCapture() override { FLogOutput::Get().RemoveOutputDevice(this); }
    FLogCapture(const FLogCapture&) = delete;
    FLogCapture& operator=(const FLogCapture&) = delete;

    void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
    {
        Lines.Add(FLogOutput::FormatLine(Text, Verbosity, Category));
    }

    TArray<FString> Lines;
};
