#pragma once

// Draws the open in-window console over the top of the view: a translucent panel on the upper 40 % of
// the canvas, the newest output lines above the input line ("> " and the text) and a bar at the
// cursor. Draws nothing while the console is closed. Called after the HUD, so the console is on top.

class FInWindowConsole;
class UCanvas;
class UFont;

void DrawInWindowConsole(UCanvas& Canvas, const UFont& Font, const FInWindowConsole& Console);
