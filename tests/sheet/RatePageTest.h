#pragma once

// What the salary and the tax pages have alike: a rate field that one
// button reads to fill a table, and a second button whose answers refuse
// when a cell they need is empty.

#include "RecordingSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// A rate as typed: accepted, reading as `rate`, or refused.
struct TRateCase
{
    const char *name;
    std::u16string text;
    bool accepted;
    long long rate;

    friend void PrintTo(const TRateCase &c, std::ostream *os) { *os << c.name; }
};

// The one cell emptied before the answers are asked for.
struct TIncompleteCase
{
    const char *name;
    Table table;
    int col;
    int row;

    friend void PrintTo(const TIncompleteCase &c, std::ostream *os) { *os << c.name; }
};

struct TRatePage
{
    Field rate;
    void (TPayrollSheet::*compute)();
    void (TPayrollSheet::*answer)();
};

// Each step starts from an empty log, so that `sheet.writes` holds what that
// step wrote.
class TRatePageTest : public testing::Test
{
protected:
    explicit TRatePageTest(TRatePage page)
        : page_(page)
    {
    }

    TRecordingSheet sheet;

    void RunWithRate(const std::u16string &rate);
    void Answer();
    void EmptyCellThenAnswer(const TIncompleteCase &cell);

    // A computation's writes: every data cell of `table`, column by column,
    // given value(e, d).
    static std::vector<std::string> ColumnWrites(
        Table table, const std::function<long long(int e, int d)> &value);

private:
    TRatePage page_;
};
