// The solid sternpost and stem that close the two ends of the lofted hull below the deck line.
// Both append to the closed hull list, port side mirrored to starboard, facing outward.
#pragma once

#include "HullLines.h"
#include "Lofting.h"
#include "MeshUtils.h"

// The aft end section's lower part: Model in the model frame, Table the same points in table units.
void AddSternpost(FTriangleList& List, const FHullLinesTable& Table, const FLinesToModel& Transform,
                  const FPolyline& ModelPoints, const FPolyline& TablePoints);

// The stem face as a line (x, half-siding, z), table units, split at the forward end's deck height.
FPolylineSplit BuildStemLine(const FHullLinesTable& Table, double ForwardDeckZ);

// Joins the forward end section's lower part (model frame) to the stem line's part below the deck;
// returns the top of the stem at the deck line, model frame.
FPoint3 AddStem(FTriangleList& List, const FLinesToModel& Transform, const FPolyline& ForwardEnd,
                const FPolyline& StemBelow);
