#include "game/core/dev/csv_to_json.h"

#include "game/core/util/quellbrook_extensions.h"
#include "game/rewards/prize_config.h"
#include "platform/base/record.h"
#include "platform/base/regex.h"
#include "platform/base/text.h"

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view csvText)
{
    static const Regex field(R"re((?:"((?:[^"]|"")+)"|([^,]*)),)re");
    const std::vector<std::string> lines = Split(Replace(csvText, "\r", ""), '\n');
    const std::vector<std::string> emptyColumn(lines.size() + 1);

    Grid grid{emptyColumn};
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const std::vector<Regex::Match> cells = field.Matches(lines[line] + ",");
        grid.resize(std::max(grid.size(), cells.size() + 1), emptyColumn);
        for (std::size_t column = 0; column < cells.size(); ++column)
            grid[column][line] = Replace(cells[column][1] + cells[column][2], "\"\"", "\"");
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
