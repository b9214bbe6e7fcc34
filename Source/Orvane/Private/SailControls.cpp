/*
 * Holds the action and key tables as static data and hands them out as read-only views. A key row
 * points to its action by enum value, and the label lookup joins the two by scanning the key
 * table. Row order therefore matters twice: action rows follow the enum, and key rows set the
 * order of the labels.
 */
#include "SailControls.h"

namespace
{
using EType = EInputActionValueType;
using EAct = ESailAction;

// A new action needs an enum value, a row in the same place and a higher SailActionCount. Too many
// rows fail to compile, but too few leave zeroed rows that read as SteerKeys with null texts.
// Where Help names two directions, the first belongs to the key listed first.
constexpr FSailActionDef ActionDefs[SailActionCount] = {
    {EAct::SteerKeys, TEXT("SteerKeysAction"), EType::Axis1D, true, TEXT("turn the bow to port / starboard")},
    {EAct::SteerStick, TEXT("SteerStickAction"), EType::Axis1D, false, TEXT("steer (full stick is full rudder)")},
    {EAct::CentreRudder, TEXT("CentreRudderAction"), EType::Boolean, false, TEXT("centre the rudder")},
    {EAct::Mainsheet, TEXT("MainsheetAction"), EType::Axis1D, true, TEXT("haul in / ease the mainsheet")},
    {EAct::Mainsail, TEXT("MainsailAction"), EType::Boolean, false, TEXT("raise or lower the mainsail")},
    {EAct::WindSpeed, TEXT("WindSpeedAction"), EType::Axis1D, true, TEXT("wind speed up / down by 1 m/s")},
    {EAct::WindDirection, TEXT("WindDirectionAction"), EType::Axis1D, true,
     TEXT("wind direction 10 degrees clockwise / anticlockwise")},
    {EAct::SeaFactor, TEXT("SeaFactorAction"), EType::Axis1D, true,
     TEXT("rougher / calmer sea (sea factor up / down by 0.1)")},
    {EAct::Instruments, TEXT("InstrumentsAction"), EType::Boolean, false,
     TEXT("show or hide the instruments and gauges")},
    {EAct::Help, TEXT("HelpAction"), EType::Boolean, false, TEXT("show or hide this list")},
    {EAct::Reset, TEXT("ResetAction"), EType::Boolean, false, TEXT("put the boat back at the start, rudder centred")},
    {EAct::OrbitMouse, TEXT("OrbitMouseAction"), EType::Axis2D, false, TEXT("swing the camera round the boat")},
    {EAct::OrbitStick, TEXT("OrbitStickAction"), EType::Axis2D, false, TEXT("swing the camera round the boat")},
    {EAct::Zoom, TEXT("ZoomAction"), EType::Axis1D, false, TEXT("zoom the camera in / out")},
};

// Must match the rows below: a missing row would be filled with an empty key and a null label.
constexpr int32 KeyBindingCount = 23;
} // namespace

std::span<const FSailActionDef> GetSailActionDefs()
{
    return std::span<const FSailActionDef>(ActionDefs);
}

// bNegate gives paired inputs opposite signs to suit the control steps. Port rudder is positive,
// so A stays as it is while D and the stick's rightward axis are negated. A hauled-in sheet is 0,
// so W and the left trigger are negated to lower it, and S and the right trigger raise it. As
// Mainsheet is cumulative, W and S held together give -1 + 1 = 0.
std::span<const FSailKeyBinding> GetSailKeyBindings()
{
    // Made on first use, not at static initialisation: the EKeys constants are defined in the input
    // library's own unit, whose initialisation may come after this one's.
    static const FSailKeyBinding KeyBindings[KeyBindingCount] = {
        {EAct::SteerKeys, EKeys::A, TEXT("A"), false, false},
        {EAct::SteerKeys, EKeys::D, TEXT("D"), true, false},
        {EAct::SteerStick, EKeys::Gamepad_LeftX, TEXT("left stick"), true, true},
        {EAct::CentreRudder, EKeys::X, TEXT("X"), false, false},
        {EAct::CentreRudder, EKeys::Gamepad_LeftThumbstick, TEXT("left stick click"), false, false},
        {EAct::Mainsheet, EKeys::W, TEXT("W"), true, false},
        {EAct::Mainsheet, EKeys::S, TEXT("S"), false, false},
        {EAct::Mainsheet, EKeys::Gamepad_LeftTriggerAxis, TEXT("left trigger"), true, false},
        {EAct::Mainsheet, EKeys::Gamepad_RightTriggerAxis, TEXT("right trigger"), false, false},
        {EAct::Mainsail, EKeys::One, TEXT("1"), false, false},
        {EAct::Mainsail, EKeys::Gamepad_FaceButton_Bottom, TEXT("A button"), false, false},
        {EAct::WindSpeed, EKeys::PageUp, TEXT("Page Up"), false, false},
        {EAct::WindSpeed, EKeys::PageDown, TEXT("Page Down"), true, false},
        {EAct::WindDirection, EKeys::End, TEXT("End"), false, false},
        {EAct::WindDirection, EKeys::Home, TEXT("Home"), true, false},
        {EAct::SeaFactor, EKeys::RightBracket, TEXT("]"), false, false},
        {EAct::SeaFactor, EKeys::LeftBracket, TEXT("["), true, false},
        {EAct::Instruments, EKeys::Tab, TEXT("Tab"), false, false},
        {EAct::Help, EKeys::H, TEXT("H"), false, false},
        {EAct::Reset, EKeys::BackSpace, TEXT("Backspace"), false, false},
        {EAct::OrbitMouse, EKeys::Mouse2D, TEXT("mouse"), false, false},
        {EAct::OrbitStick, EKeys::Gamepad_Right2D, TEXT("right stick"), false, true},
        {EAct::Zoom, EKeys::MouseWheelAxis, TEXT("wheel"), false, false},
    };
    // The view stays valid after the return because the array is static.
    return std::span<const FSailKeyBinding>(KeyBindings);
}

TArray<FString> GetKeyLabelsForAction(ESailAction Action)
{
    TArray<FString> Labels;
    for (const FSailKeyBinding& Binding : GetSailKeyBindings())
    {
        // Scans the whole table without stopping at the first match, since an action may have
        // several inputs: Mainsheet gives W, S, left trigger, right trigger.
        if (Binding.Action == Action)
        {
            Labels.Add(FString(Binding.Label));
        }
    }
    return Labels;
}
