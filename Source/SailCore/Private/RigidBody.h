// Rigid-body state, wrenches and mass records shared by every force of the boat.
// Frames: world (x east, y north, z up) and body (x forward, y to port, z up), metres; the state
// refers to the centre of gravity and its orientation turns body vectors into world vectors.
#pragma once

#include "SailCore.h"

struct FRigidBodyState
{
    FPoint3 Position;         // centre of gravity, world frame, m
    FQuatWXYZ Orientation;    // unit quaternion, body to world
    FPoint3 Velocity;         // velocity of the centre of gravity, world frame, m/s
    FPoint3 AngularVelocity;  // body frame, rad/s
};

// A force and its moment about the centre of gravity, both in world axes.
struct FWrench
{
    FPoint3 Force;   // N
    FPoint3 Moment;  // N m
};

// Rigid mass and the principal moments of inertia about body axes through the centre of gravity.
struct FMassProperties
{
    double Mass = 0.0;  // kg
    double Ixx = 0.0;   // kg m^2
    double Iyy = 0.0;
    double Izz = 0.0;
};

// Added mass along the body axes (kg) and added inertia about them (kg m^2).
struct FAddedMass
{
    double Surge = 0.0;
    double Sway = 0.0;
    double Heave = 0.0;
    double Roll = 0.0;
    double Pitch = 0.0;
    double Yaw = 0.0;
};
