#pragma once

#include "platform/widgets/sprite.h"

#include <memory>

/// Text in the game's font. "[RRGGBB]" and "[RRGGBBAA]" switch the colour and "[-]" switches it back.
class Label : public Widget {
public:
    enum class Overflow {
        Shrink, ///< Smaller letters, down to half the size; then like `Clamp`.
        Clamp, ///< What does not fit is cut, with an ellipsis.
        Grow, ///< The size follows the text, which breaks only at line feeds.
        GrowHeight, ///< The height follows the text.
    };

    Label();
    ~Label() override;
    void Describe(Fields& fields) override;
    void OnAuthored() override;
    void OnEnable() override;

    const std::string& Text() const;
    /// Ends the binding to a key.
    void SetText(std::string value);
    const std::string& Key() const { return key; }
    /// Shows the text of that key, in whatever the language is or becomes.
    void SetKey(std::string value);

    /// Where the text lies in the rectangle.
    Pivot Alignment() const { return align; }
    void SetAlignment(Pivot value);
    Overflow GetOverflow() const { return overflow; }
    void SetOverflow(Overflow value);
    /// 0 for no limit.
    int MaxLines() const { return maxLines; }
    /// Switch it off for text that a player wrote.
    void SetMarkup(bool value);
    /// A sprite that stands before the text and is aligned together with it; empty for none.
    void SetIcon(std::string_view sprite);
    /// A bar after the last letter.
    void SetCaretShown(bool shown);
    /// A band behind each line, as a selected text has.
    bool Highlighted() const { return highlight; }
    void SetHighlighted(bool shown);

    /// The size that the letters have when they fit.
    float FontSize() const { return fontSize; }
    /// The room that the text takes as it is laid out now.
    Vec2 PrintedSize() const;
    float PrintedFontSize() const;
    int LineCount() const;
    /// Some of the text is not shown.
    bool IsCut() const;
    /// How many leading characters of `candidate` must go for the rest to fit at the full font size.
    int OffsetToFit(std::string_view candidate) const;

    void Paint(QuadList& quads) override;
    bool Draws() const override { return true; }

protected:
    void FollowAnchors(const WidgetRect* outer) override;
    void OnResized() override;

private:
    struct Print;

    void Reprint();
    const Print& Printed() const;
    void ReadKey();

    std::string text, key;
    float fontSize = 28;
    float lineSpacing = 1.2f; ///< In font sizes.
    Pivot align = Pivot::Center;
    Overflow overflow = Overflow::Shrink;
    int maxLines = 0;
    bool markup = true, caret = false, highlight = false, followsLanguage = false;
    float outline = 1; ///< Scales the usual thickness; 0 for none.
    Color outlineColor = skinOutline;
    SpriteName icon;
    mutable std::unique_ptr<Print> print;
};
