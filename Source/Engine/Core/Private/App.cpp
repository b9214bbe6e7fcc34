#include "Misc/App.h"

namespace
{
double DeltaTime = 1.0 / 30.0;

FString& ProjectName()
{
    // A program without a primary game module (the engine's own launcher) keeps this neutral name.
    static FString* Name = new FString(TEXT("Engine"));
    return *Name;
}
} // namespace

double FApp::GetDeltaTime()
{
    return DeltaTime;
}

void FApp::SetDeltaTime(double Seconds)
{
    DeltaTime = Seconds;
}

const TCHAR* FApp::GetProjectName()
{
    return *ProjectName();
}

void FApp::SetProjectName(const TCHAR* Name)
{
    ProjectName() = FString(Name);
}
