#pragma once

// Cost-report lines with the change of the work in progress spread over the four cost kinds
// in proportion to their share of the completed-work cost, when the review data asks for it.

#include <decimal.h>

#include <optional>

struct KansanData;
struct TdtDataSet;

// Line a (0 材料費, 1 労務費, 2 うち労務外注費, 3 外注費, 4 経費, 5 うち人件費, 6 完成工事原価) of
// the base period's cost report: the twelve-month one when `twelveMonth` is not 0, else the
// period's own. Nothing (an empty line) when a divisor it needs is 0.
std::optional<vb::Decimal> GetGenkaItem(int a, int twelveMonth, const TdtDataSet &data, const KansanData &kansan);
