#pragma once

// The rules by which held keys and sticks change the controls, shared by the input handlers and the
// tests. Inputs are clamped to [-1, 1]; Dt is the frame's time in seconds.

// Rudder angle in radians, positive to port: 20 degrees a second at full input, held within 35 degrees.
double StepRudderByKeys(double RudderRad, double Value, double Dt);
// Sheet from 0 (hauled in) to 1 (eased): a quarter a second at full input.
double StepSheetByKeys(double Sheet, double Value, double Dt);
// Wind speed in m/s after a step, held within [0, 40]. The wind keys step the console variable instead
// (StepWindSpeed, with the same limits).
double AddWindSpeed(double Speed, double Step);

// Full rudder, radians (35 degrees): the limit of the keys and the reach of a full stick.
inline constexpr double MaxRudderRad = 0.6108652381980153;
