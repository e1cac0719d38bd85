#pragma once

/// Keys by their place on a US keyboard, and the mouse buttons. `EnumName` gives the name that bindings are stored by.
enum class KeyCode {
    // clang-format off
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, KeypadEnter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, BackQuote, Comma, Period, Slash,
    Mouse0, Mouse1, Mouse2,
    // clang-format on
};

inline constexpr int keyCodeCount = static_cast<int>(KeyCode::Mouse2) + 1;
