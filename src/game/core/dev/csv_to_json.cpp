#include "game/core/dev/csv_to_json.h"

#include "game/core/util/quellbrook_extensions.h"
#include "game/rewards/prize_config.h"
#include "platform/base/record.h"
#include "platform/base/text.h"

#include <optional>

namespace {

bool EndsField(char character) { return character == ',' || character == '\r' || character == '\n'; }

/// Where the quoted field that opens at `open` closes: after the most pieces (a character other than a quote, or a
/// doubled quote) that a quote follows, as a greedy pattern finds it. Nothing when no such piece is there.
std::optional<std::size_t> ClosingQuote(std::string_view line, std::size_t open)
{
    std::vector<std::size_t> ends;
    for (std::size_t at = open + 1; at < line.size();) {
        if (line[at] != '"')
            ++at;
        else if (at + 1 < line.size() && line[at + 1] == '"')
            at += 2;
        else
            break;
        ends.push_back(at);
    }
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
        if (*end < line.size() && line[*end] == '"')
            return *end;
    }
    return std::nullopt;
}

/// One after another along the line, each field with an optional comma after it: an empty field just before a comma
/// or a line break, a quoted field, or a run of characters that are not a comma or a line break.
std::vector<std::string> FieldsOf(std::string_view line)
{
    std::vector<std::string> fields;
    for (std::size_t at = 0; at < line.size();) {
        if (EndsField(line[at])) {
            // An empty field takes the comma after it; before a line break it takes nothing, and the search moves on.
            fields.emplace_back();
            ++at;
            continue;
        }
        std::size_t end = 0;
        if (const std::optional<std::size_t> closing = line[at] == '"' ? ClosingQuote(line, at) : std::nullopt) {
            fields.emplace_back(line.substr(at + 1, *closing - at - 1));
            end = *closing + 1;
        } else {
            end = at;
            while (end < line.size() && !EndsField(line[end]))
                ++end;
            fields.emplace_back(line.substr(at, end - at));
        }
        at = end < line.size() && line[end] == ',' ? end + 1 : end;
    }
    return fields;
}

} // namespace

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view csvText)
{
    const std::vector<std::string> lines = Split(csvText, '\n');
    const std::vector<std::string> emptyColumn(lines.size() + 1);

    Grid grid{emptyColumn};
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const std::vector<std::string> fields = FieldsOf(lines[line]);
        grid.resize(std::max(grid.size(), fields.size() + 1), emptyColumn);
        for (std::size_t column = 0; column < fields.size(); ++column)
            grid[column][line] = Replace(fields[column], "\"\"", "\"");
    }
    return grid;
}

void CSVToJSON::Describe(Fields& fields)
{
    fields.Add("csvFile", csvFile);
    fields.Action("Convert", &CSVToJSON::Convert);
}

void CSVToJSON::Convert()
{
    grid = CSVReader::SplitCsvGrid(csvFile);
    PrizeConfig jsonData;
    for (std::size_t chest = 0; chest < jsonData.chest.size(); ++chest)
        AddPrizes(jsonData.chest[chest], 1 + 4 * chest);
    result = ToJson(jsonData);
    Log::Info(result);
}

void CSVToJSON::AddPrizes(std::vector<ChestPrize>& list, std::size_t row) const
{
    constexpr std::size_t lastLine = 99;
    for (std::size_t line = 1; line <= lastLine; ++line) {
        const auto cell = [&](std::size_t offset) {
            return row + offset < grid.size() ? grid[row + offset][line] : "";
        };
        if (cell(0).empty())
            return;
        list.push_back({.t = QuellbrookExtensions::ToEnum<ChestPrizeType>(cell(1)),
            .c = ParseInt(cell(2)),
            .m = ParseInt(cell(0)),
            .p = ParseInt(cell(3))});
    }
}
