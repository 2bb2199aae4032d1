// A piecewise-linear table of one variable: rows sorted by x, held flat beyond both ends.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace sim {

class Table {
public:
    Table(std::initializer_list<std::pair<double, double>> rows) : rows_(rows) {}
    double operator()(double x) const {
        if (x <= rows_.front().first) return rows_.front().second;
        if (x >= rows_.back().first) return rows_.back().second;
        for (size_t i = 1; i < rows_.size(); ++i) {
            if (x <= rows_[i].first) {
                auto [x0, y0] = rows_[i - 1];
                auto [x1, y1] = rows_[i];
                return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
            }
        }
        return rows_.back().second;  // not reached: x is below the last row here
    }

private:
    std::vector<std::pair<double, double>> rows_;
};

}  // namespace sim
