#pragma once

/// Makes every component of the game and the platform known to templates.
void RegisterGameComponents();
