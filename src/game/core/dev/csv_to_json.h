#pragma once

#include "platform/scene/component.h"

struct ChestPrize;

namespace CSVReader {

/// By column, then by line, with a spare empty column and line.
using Grid = std::vector<std::vector<std::string>>;

Grid SplitCsvGrid(std::string_view csvText);

} // namespace CSVReader

/// Turns a sheet of chest prizes into the JSON of the prize configuration. The first line is a heading; each of the
/// three chests has four columns, from the second on: m, the kind's name, c, p.
class CSVToJSON final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Logs the result. Throws FormatError for a prize line that lacks a number.
    void Convert();

    std::string csvFile; ///< The sheet's text.
    std::string result;

private:
    void AddPrizes(std::vector<ChestPrize>& list, std::size_t row) const;

    CSVReader::Grid grid;
};
