#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

// A table of test data that several tests read: one row a line, cells separated by tabs, kept
// exactly as written (leading blanks too). Empty lines and lines starting with "#" are skipped.
// The tables live in tests/data.
using TestTable = std::vector<std::vector<std::string>>;

inline TestTable ReadTestTable(const std::string &name)
{
    const std::string path = std::string(RATEWRIGHT_TEST_DATA) + "/" + name;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read the test table " + path);
    TestTable rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        cells.push_back(line.substr(start));
        rows.push_back(std::move(cells));
    }
    return rows;
}
