/*
 * Holds the table of known keys and answers questions about a key from it. A key itself carries
 * just a name; its kind, device and axes are looked up through FindDetails, which builds a hash
 * table from KeyRows on first use. The EKeys constants at the end are made from the same names. A
 * new key therefore needs a row and a DEFINE_KEY line with the same spelling, besides its
 * declaration in EKeys.
 */
#include "InputCoreTypes.h"

#include <unordered_map>

namespace
{
// Unscoped, so the rows and checks below can name a device without a prefix. The device decides
// which keys are released together, for example all keyboard keys when the console opens.
enum EKeyDevice : uint8
{
    Keyboard,
    Mouse,
    Gamepad,
};

// What the engine knows about a key beyond its name. The defaults describe a plain keyboard key,
// so rows state only what differs, in the order of these fields.
struct FKeyDetails
{
    EKeyValueKind Kind = EKeyValueKind::Digital;
    EKeyDevice Device = Keyboard;
    // True for keys that report movement since the last frame, such as MouseX. FInputKeyState adds
    // up their events and zeroes them at the end of the frame, while a stick axis keeps its last
    // position.
    bool bDelta = false;
    // Names of the two one-dimensional keys behind a two-dimensional one, null for all others.
    // They are names rather than FKey objects so that the table can consist of constants alone.
    const TCHAR* AxisX = nullptr;
    const TCHAR* AxisY = nullptr;
};

// Pairs a key's name with its details. The name is turned into an FName only when the lookup table
// is built.
struct FKeyRow
{
    const TCHAR* Name;
    FKeyDetails Details;
};

// Shared details for the common cases. Keys with movement or paired axes spell out their details
// in their own row instead.
constexpr FKeyDetails KeyboardKey{};
constexpr FKeyDetails MouseButton{EKeyValueKind::Digital, Mouse};
constexpr FKeyDetails GamepadButton{EKeyValueKind::Digital, Gamepad};
constexpr FKeyDetails GamepadAxis{EKeyValueKind::Axis1D, Gamepad};

// Every key the engine knows, by the name the game uses. Built from names, not from the EKeys
// constants, so that it does not depend on the order of static initialisation.
const FKeyRow KeyRows[] = {
    {TEXT("A"), KeyboardKey},
    {TEXT("B"), KeyboardKey},
    {TEXT("C"), KeyboardKey},
    {TEXT("D"), KeyboardKey},
    {TEXT("E"), KeyboardKey},
    {TEXT("F"), KeyboardKey},
    {TEXT("G"), KeyboardKey},
    {TEXT("H"), KeyboardKey},
    {TEXT("I"), KeyboardKey},
    {TEXT("J"), KeyboardKey},
    {TEXT("K"), KeyboardKey},
    {TEXT("L"), KeyboardKey},
    {TEXT("M"), KeyboardKey},
    {TEXT("N"), KeyboardKey},
    {TEXT("O"), KeyboardKey},
    {TEXT("P"), KeyboardKey},
    {TEXT("Q"), KeyboardKey},
    {TEXT("R"), KeyboardKey},
    {TEXT("S"), KeyboardKey},
    {TEXT("T"), KeyboardKey},
    {TEXT("U"), KeyboardKey},
    {TEXT("V"), KeyboardKey},
    {TEXT("W"), KeyboardKey},
    {TEXT("X"), KeyboardKey},
    {TEXT("Y"), KeyboardKey},
    {TEXT("Z"), KeyboardKey},
    {TEXT("Zero"), KeyboardKey},
    {TEXT("One"), KeyboardKey},
    {TEXT("Two"), KeyboardKey},
    {TEXT("Three"), KeyboardKey},
    {TEXT("Four"), KeyboardKey},
    {TEXT("Five"), KeyboardKey},
    {TEXT("Six"), KeyboardKey},
    {TEXT("Seven"), KeyboardKey},
    {TEXT("Eight"), KeyboardKey},
    {TEXT("Nine"), KeyboardKey},
    {TEXT("Tab"), KeyboardKey},
    {TEXT("BackSpace"), KeyboardKey},
    {TEXT("Enter"), KeyboardKey},
    {TEXT("Escape"), KeyboardKey},
    {TEXT("SpaceBar"), KeyboardKey},
    {TEXT("Delete"), KeyboardKey},
    {TEXT("Insert"), KeyboardKey},
    {TEXT("PageUp"), KeyboardKey},
    {TEXT("PageDown"), KeyboardKey},
    {TEXT("Home"), KeyboardKey},
    {TEXT("End"), KeyboardKey},
    {TEXT("Left"), KeyboardKey},
    {TEXT("Right"), KeyboardKey},
    {TEXT("Up"), KeyboardKey},
    {TEXT("Down"), KeyboardKey},
    {TEXT("LeftBracket"), KeyboardKey},
    {TEXT("RightBracket"), KeyboardKey},
    {TEXT("Tilde"), KeyboardKey},
    {TEXT("LeftShift"), KeyboardKey},
    {TEXT("RightShift"), KeyboardKey},
    {TEXT("LeftControl"), KeyboardKey},
    {TEXT("RightControl"), KeyboardKey},
    {TEXT("LeftAlt"), KeyboardKey},
    {TEXT("RightAlt"), KeyboardKey},

    {TEXT("LeftMouseButton"), MouseButton},
    {TEXT("RightMouseButton"), MouseButton},
    {TEXT("MiddleMouseButton"), MouseButton},
    {TEXT("MouseX"), {EKeyValueKind::Axis1D, Mouse, true}},
    {TEXT("MouseY"), {EKeyValueKind::Axis1D, Mouse, true}},
    {TEXT("Mouse2D"), {EKeyValueKind::Axis2D, Mouse, true, TEXT("MouseX"), TEXT("MouseY")}},
    {TEXT("MouseWheelAxis"), {EKeyValueKind::Axis1D, Mouse, true}},

    {TEXT("Gamepad_LeftX"), GamepadAxis},
    {TEXT("Gamepad_LeftY"), GamepadAxis},
    {TEXT("Gamepad_Left2D"), {EKeyValueKind::Axis2D, Gamepad, false, TEXT("Gamepad_LeftX"), TEXT("Gamepad_LeftY")}},
    {TEXT("Gamepad_RightX"), GamepadAxis},
    {TEXT("Gamepad_RightY"), GamepadAxis},
    {TEXT("Gamepad_Right2D"), {EKeyValueKind::Axis2D, Gamepad, false, TEXT("Gamepad_RightX"), TEXT("Gamepad_RightY")}},
    {TEXT("Gamepad_LeftTriggerAxis"), GamepadAxis},
    {TEXT("Gamepad_RightTriggerAxis"), GamepadAxis},
    {TEXT("Gamepad_LeftThumbstick"), GamepadButton},
    {TEXT("Gamepad_RightThumbstick"), GamepadButton},
    {TEXT("Gamepad_FaceButton_Bottom"), GamepadButton},
    {TEXT("Gamepad_FaceButton_Right"), GamepadButton},
    {TEXT("Gamepad_FaceButton_Left"), GamepadButton},
    {TEXT("Gamepad_FaceButton_Top"), GamepadButton},
    {TEXT("Gamepad_LeftShoulder"), GamepadButton},
    {TEXT("Gamepad_RightShoulder"), GamepadButton},
    {TEXT("Gamepad_DPad_Up"), GamepadButton},
    {TEXT("Gamepad_DPad_Down"), GamepadButton},
    {TEXT("Gamepad_DPad_Left"), GamepadButton},
    {TEXT("Gamepad_DPad_Right"), GamepadButton},
    {TEXT("Gamepad_Special_Left"), GamepadButton},
    {TEXT("Gamepad_Special_Right"), GamepadButton},
};

// Finds the details of a key by name, or null for an unknown one. The table never changes once
// built, so the returned pointer stays good while the program runs.
const FKeyDetails* FindDetails(FName Name)
{
    // A local static is built on the first call, and the language makes that happen once even with
    // several threads. KeyRows holds only constants and is ready by then, even if the call comes
    // from another file's static initialisation.
    static const std::unordered_map<uint32, FKeyDetails> Table = [] {
        std::unordered_map<uint32, FKeyDetails> Built;
        for (const FKeyRow& Row : KeyRows)
        {
            // The comparison index is the map key, as it is in FInputKeyState, so lookups compare
            // numbers instead of text. If a name were listed twice, emplace would keep the first
            // row.
            Built.emplace(FName(Row.Name).GetComparisonIndex(), Row.Details);
        }
        return Built;
    }();
    // A key without a name, such as a default one, is unknown without a lookup.
    if (Name.IsNone())
    {
        return nullptr;
    }
    const auto Found = Table.find(Name.GetComparisonIndex());
    return Found == Table.end() ? nullptr : &Found->second;
}
} // namespace

// A key is valid if the table has a row for it. Any other name can still form an FKey, but
// FInputKeyState::Apply drops its events.
bool FKey::IsValid() const
{
    return FindDetails(KeyName) != nullptr;
}

// Unknown keys count as Digital, so a caller that must tell them from real buttons has to ask
// IsValid as well.
EKeyValueKind FKey::GetValueKind() const
{
    const FKeyDetails* Details = FindDetails(KeyName);
    return Details ? Details->Kind : EKeyValueKind::Digital;
}

// False for unknown keys, as are the two device checks below, so an unknown key belongs to neither
// gamepad nor mouse.
bool FKey::IsDelta() const
{
    const FKeyDetails* Details = FindDetails(KeyName);
    return Details && Details->bDelta;
}

bool FKey::IsGamepadKey() const
{
    const FKeyDetails* Details = FindDetails(KeyName);
    return Details && Details->Device == Gamepad;
}

bool FKey::IsMouseKey() const
{
    const FKeyDetails* Details = FindDetails(KeyName);
    return Details && Details->Device == Mouse;
}

// Gives the key that holds the horizontal part of a two-dimensional key: Mouse2D leads to MouseX
// and Gamepad_Left2D to Gamepad_LeftX. Keys without a pair, and unknown ones, give EKeys::Invalid.
FKey FKey::GetAxisX() const
{
    const FKeyDetails* Details = FindDetails(KeyName);
    return Details && Details->AxisX ? FKey(Details->AxisX) : EKeys::Invalid;
}

// Vertical counterpart of GetAxisX, so Mouse2D leads to MouseY.
FKey FKey::GetAxisY() const
{
    const FKeyDetails* Details = FindDetails(KeyName);
    return Details && Details->AxisY ? FKey(Details->AxisY) : EKeys::Invalid;
}

// The macro uses one word both as the constant's identifier and as the key's name, so the two
// cannot drift apart. The name must still match a row in KeyRows, or the constant exists but
// IsValid returns false for it.
#define DEFINE_KEY(Name) const FKey EKeys::Name(TEXT(#Name));

// Default-constructed and without a row, so it stands for no key.
const FKey EKeys::Invalid;
DEFINE_KEY(A)
DEFINE_KEY(B)
DEFINE_KEY(C)
DEFINE_KEY(D)
DEFINE_KEY(E)
DEFINE_KEY(F)
DEFINE_KEY(G)
DEFINE_KEY(H)
DEFINE_KEY(I)
DEFINE_KEY(J)
DEFINE_KEY(K)
DEFINE_KEY(L)
DEFINE_KEY(M)
DEFINE_KEY(N)
DEFINE_KEY(O)
DEFINE_KEY(P)
DEFINE_KEY(Q)
DEFINE_KEY(R)
DEFINE_KEY(S)
DEFINE_KEY(T)
DEFINE_KEY(U)
DEFINE_KEY(V)
DEFINE_KEY(W)
DEFINE_KEY(X)
DEFINE_KEY(Y)
DEFINE_KEY(Z)
DEFINE_KEY(Zero)
DEFINE_KEY(One)
DEFINE_KEY(Two)
DEFINE_KEY(Three)
DEFINE_KEY(Four)
DEFINE_KEY(Five)
DEFINE_KEY(Six)
DEFINE_KEY(Seven)
DEFINE_KEY(Eight)
DEFINE_KEY(Nine)
DEFINE_KEY(Tab)
DEFINE_KEY(BackSpace)
DEFINE_KEY(Enter)
DEFINE_KEY(Escape)
DEFINE_KEY(SpaceBar)
DEFINE_KEY(Delete)
DEFINE_KEY(Insert)
DEFINE_KEY(PageUp)
DEFINE_KEY(PageDown)
DEFINE_KEY(Home)
DEFINE_KEY(End)
DEFINE_KEY(Left)
DEFINE_KEY(Right)
DEFINE_KEY(Up)
DEFINE_KEY(Down)
DEFINE_KEY(LeftBracket)
DEFINE_KEY(RightBracket)
DEFINE_KEY(Tilde)
DEFINE_KEY(LeftShift)
DEFINE_KEY(RightShift)
DEFINE_KEY(LeftControl)
DEFINE_KEY(RightControl)
DEFINE_KEY(LeftAlt)
DEFINE_KEY(RightAlt)
DEFINE_KEY(LeftMouseButton)
DEFINE_KEY(RightMouseButton)
DEFINE_KEY(MiddleMouseButton)
DEFINE_KEY(MouseX)
DEFINE_KEY(MouseY)
DEFINE_KEY(Mouse2D)
DEFINE_KEY(MouseWheelAxis)
DEFINE_KEY(Gamepad_LeftX)
DEFINE_KEY(Gamepad_LeftY)
DEFINE_KEY(Gamepad_Left2D)
DEFINE_KEY(Gamepad_RightX)
DEFINE_KEY(Gamepad_RightY)
DEFINE_KEY(Gamepad_Right2D)
DEFINE_KEY(Gamepad_LeftTriggerAxis)
DEFINE_KEY(Gamepad_RightTriggerAxis)
DEFINE_KEY(Gamepad_LeftThumbstick)
DEFINE_KEY(Gamepad_RightThumbstick)
DEFINE_KEY(Gamepad_FaceButton_Bottom)
DEFINE_KEY(Gamepad_FaceButton_Right)
DEFINE_KEY(Gamepad_FaceButton_Left)
DEFINE_KEY(Gamepad_FaceButton_Top)
DEFINE_KEY(Gamepad_LeftShoulder)
DEFINE_KEY(Gamepad_RightShoulder)
DEFINE_KEY(Gamepad_DPad_Up)
DEFINE_KEY(Gamepad_DPad_Down)
DEFINE_KEY(Gamepad_DPad_Left)
DEFINE_KEY(Gamepad_DPad_Right)
DEFINE_KEY(Gamepad_Special_Left)
DEFINE_KEY(Gamepad_Special_Right)

#undef DEFINE_KEY
