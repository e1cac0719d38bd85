/*
 * Breaks a text into lines once, keeps the result as a print, and answers size queries and paints
 * from it. A change that can alter the lines goes through `Reprint`, which drops the print;
 * `Printed` builds a new one when it is next asked for. In the two growing modes `Reprint` asks at
 * once, since the label's own size comes from the print. A text bound to a key is read through
 * `ReadKey`, either on enabling or when `Text` is first called.
 */
#include "platform/widgets/label.h"

#include "platform/storage/texts.h"
#include "platform/widgets/paint/quad_list.h"

#include <algorithm>

namespace {

// In font sizes.
constexpr float iconSize = 1.3f, iconGap = 0.2f, caretWidth = 0.08f;
constexpr Color highlightColor = Color::Hex(0x3A7BF0, 0.85f);
constexpr float leastShrink = 0.5f;

} // namespace

/// The text broken into lines, in interface units: it does not depend on the screen.
struct Label::Print {
    // The lines in `wrapped` refer to these by index, so the two must change together.
    std::vector<paint::Letter> letters;
    paint::WrappedText wrapped;
    // What the letters got in the end, which under `Shrink` may be less than the label's own font
    // size.
    float fontSize = 0;
    float lead = 0; ///< The room of the icon, in font sizes.
    Vec2 size;
};

Label::Label() { size = {200, 40}; }

// Stands here because `Print` is complete only in this file, and the `unique_ptr` needs the whole
// type to delete it.
Label::~Label() = default;

void Label::Describe(Fields& fields)
{
    Widget::Describe(fields);
    fields.Add("text", text);
    fields.Add("key", key);
    fields.Add("fontSize", fontSize);
    fields.Add("lineSpacing", lineSpacing);
    fields.Add("align", align);
    fields.Add("overflow", overflow);
    fields.Add("maxLines", maxLines);
    fields.Add("markup", markup);
    fields.Add("outline", outline);
    fields.Add("outlineColor", outlineColor);
    fields.Add("icon", icon);
}

void Label::OnAuthored()
{
    if (!key.empty() && !Texts::Has(key))
        throw std::invalid_argument("there is no text with the key \"" + key + "\"");
}

void Label::OnEnable()
{
    ReadKey();
    Widget::OnEnable();
}

// Subscribes once, at the first key, and stays subscribed. After `SetText` has cleared the key, a
// change of language ends at the first test and leaves the text alone. The flag is set before
// `Reprint`, which may come back through `Text`; otherwise the two would call each other without
// end.
void Label::ReadKey()
{
    if (key.empty())
        return;
    if (!std::exchange(followsLanguage, true))
        Texts::Changed().Subscribe(this, [this] { ReadKey(); });
    text = Texts::Get(key);
    Reprint();
}

const std::string& Label::Text() const
{
    if (!key.empty() && !followsLanguage)
        const_cast<Label*>(this)->ReadKey();
    return text;
}

// The key goes before the comparison, so that even an equal text ends the binding.
void Label::SetText(std::string value)
{
    key.clear();
    if (value == text)
        return;
    text = std::move(value);
    Reprint();
}

// An empty key keeps the text that is there, as `ReadKey` then returns at once.
void Label::SetKey(std::string value)
{
    key = std::move(value);
    ReadKey();
}

// Alignment only moves the finished lines when they are painted, so the print stays valid.
void Label::SetAlignment(Pivot value)
{
    if (std::exchange(align, value) != value)
        MarkChanged();
}

void Label::SetOverflow(Overflow value)
{
    overflow = value;
    Reprint();
}

void Label::SetMarkup(bool value)
{
    markup = value;
    Reprint();
}

void Label::SetIcon(std::string_view sprite)
{
    ParseValue(sprite, icon);
    Reprint();
}

void Label::SetCaretShown(bool shown)
{
    if (std::exchange(caret, shown) != shown)
        MarkChanged();
}

void Label::SetHighlighted(bool shown)
{
    if (std::exchange(highlight, shown) != shown)
        MarkChanged();
}

Vec2 Label::PrintedSize() const { return Printed().size; }

float Label::PrintedFontSize() const { return Printed().fontSize; }

int Label::LineCount() const { return static_cast<int>(Printed().wrapped.lines.size()); }

bool Label::IsCut() const { return !Printed().wrapped.complete; }

// Searches by halves for the smallest offset, which relies on a shorter rest fitting wherever a
// longer one does. Gives the number of letters when not even the last one fits.
int Label::OffsetToFit(std::string_view candidate) const
{
    const std::vector<paint::Letter> letters = paint::ReadLetters(candidate, false);
    // The first line needs one font size and each further one `lineSpacing`. At size 28 and
    // spacing 1.2, a height of 62 gives floor(1.21 / 1.2) + 1 = 2 lines, and 40 gives 1.
    std::size_t lines = std::max(1, FloorToInt((size.y / fontSize - 1) / lineSpacing) + 1);
    if (maxLines > 0)
        lines = std::min<std::size_t>(lines, maxLines);
    const float width = size.x / fontSize - (icon.text.empty() ? 0 : iconSize + iconGap);

    std::size_t least = 0, most = letters.size();
    while (least < most) {
        const std::size_t middle = (least + most) / 2;
        if (paint::Wrap(std::span(letters).subspan(middle), width, lines).complete)
            most = middle;
        else
            least = middle + 1;
    }
    return static_cast<int>(least);
}

void Label::FollowAnchors(const WidgetRect* outer)
{
    // This and the tests in `Reprint` and `Printed` rely on the growing modes standing last in the
    // enum.
    if (overflow < Overflow::Grow)
        return Widget::FollowAnchors(outer);
    if (!print)
        Reprint();
    // The anchor may change the width, the width the height, and the height where the anchor puts the label.
    Widget::FollowAnchors(outer);
    Widget::FollowAnchors(outer);
}

void Label::OnResized() { Reprint(); }

// The print must go first, or `PrintedSize` would answer from the old one. Setting the size
// afterwards does not outdate the new print: with `Grow` the width is unlimited, and in neither
// growing mode does the height limit the lines.
void Label::Reprint()
{
    print.reset();
    MarkChanged();
    if (overflow == Overflow::Grow)
        size.x = std::ceil(PrintedSize().x);
    if (overflow >= Overflow::Grow)
        size.y = std::ceil(PrintedSize().y);
}

const Label::Print& Label::Printed() const
{
    // Comes before the look at `print`, because it may read the key and thereby drop the print.
    const std::string& shown = Text();
    if (print)
        return *print;
    auto result = std::make_unique<Print>(Print{paint::ReadLetters(shown, markup)});
    if (!icon.text.empty())
        result->lead = result->letters.empty() ? iconSize : iconSize + iconGap;

    const auto widthAt = [&](float em) { return overflow == Overflow::Grow ? infinity : size.x / em - result->lead; };
    // Leaves its attempt in `result`, so after the loop that holds the last size tried, whether it
    // fitted or not. At least one line is kept, however low the label is.
    const auto fitsAt = [&](float em) {
        std::size_t lines = maxLines > 0 ? maxLines : paint::maxLetters;
        if (overflow < Overflow::Grow)
            lines = Clamp<std::size_t>(std::max(0, FloorToInt((size.y / em - 1) / lineSpacing) + 1), 1, lines);
        result->fontSize = em;
        result->wrapped = paint::Wrap(result->letters, widthAt(em), lines);
        return result->wrapped.complete && !result->wrapped.splitWord && em <= size.y;
    };

    // Whole steps keep the number of glyph sizes small.
    float em = std::max(fontSize, 1.f);
    const float least = std::ceil(em * leastShrink);
    // From 28 the sizes go 26, 24, 22 and so on, down to 14. The 1 is taken off because rounding
    // up alone could stand still: 10 * 0.95 would round up to 10 again.
    while (!fitsAt(em) && overflow == Overflow::Shrink && em > least)
        em = std::max(least, std::ceil(em * 0.95f) - 1);
    paint::AddEllipsis(result->letters, result->wrapped, widthAt(em));

    // An empty text counts as one line, so a growing label does not collapse to no height.
    const auto lines = static_cast<float>(std::max<std::size_t>(result->wrapped.lines.size(), 1));
    result->size = Vec2(result->wrapped.Width() + result->lead, lines * lineSpacing) * em;
    print = std::move(result);
    return *print;
}

void Label::Paint(QuadList& quads)
{
    const Print& printed = Printed();
    const float em = printed.fontSize;
    const Vec2 side = PivotPoint(align);
    // The free room is shared out by the pivot: at 0.5, a print 120 wide in a label 200 wide
    // starts 40 from the left.
    const Vec2 corner = LocalRect().Min() + (size - printed.size) * side;
    const Color tint = color.WithAlpha(1);
    const paint::Outline edge{outline, outlineColor};

    if (!icon.text.empty()) {
        const Rect area{corner.x, corner.y + (printed.size.y - iconSize * em) / 2, iconSize * em, iconSize * em};
        // A sprite that is a glyph takes the text's colour; a picture keeps its own.
        quads.AddSprite(icon.text, area, paint::GlyphOfSprite(icon.text) ? tint : Colors::white, edge);
    }

    std::vector<paint::TextRun> runs;
    const float textWidth = printed.wrapped.Width();
    // Half a line below the top of the print. The caret stands here when there are no lines.
    Vec2 end(corner.x + printed.lead * em, corner.y + printed.size.y - lineSpacing * em / 2);
    float middle = end.y;
    for (const paint::TextLine& line : printed.wrapped.lines) {
        const float left = corner.x + (printed.lead + (textWidth - line.width) * side.x) * em;
        // The runs point into the print's letters, so the print must not be dropped before
        // `AddText`.
        runs.push_back({std::span(printed.letters).subspan(line.begin, line.end - line.begin),
            {left, middle - paint::textCenterHeight * em}});
        end = {left + line.width * em, middle};
        if (highlight && line.width > 0)
            quads.AddSprite(
                "white", {left - 2, middle - em * 0.6f, line.width * em + 4, em * 1.2f}, highlightColor, {});
        middle -= lineSpacing * em;
    }
    quads.AddText(runs, em, tint, edge);

    if (caret) {
        // Trailing blanks take no room in a line, but the caret stands after them.
        for (std::size_t i = runs.empty() ? 0 : printed.wrapped.lines.back().end; i < printed.letters.size(); ++i)
            end.x = std::min(end.x + printed.letters[i].glyph.advance * em, LocalRect().Max().x);
        // At least 2 units wide: at size 28 it is 2.24, at size 20 it would be only 1.6.
        quads.AddSprite("white", {end.x + 1, end.y - em / 2, std::max(2.f, caretWidth * em), em}, tint, {});
    }
}
