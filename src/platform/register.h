#pragma once

/// Makes every platform component known to templates.
void RegisterPlatformComponents();
