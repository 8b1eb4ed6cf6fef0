/*
 * Draws user steps by weighted chance from one seeded generator. Next reads the model's current
 * state and either follows OnTheRoad, which finds the earliest unfinished stage and moves there
 * through GoTo, or Wander, which picks among actions that suit the page in view. All draws share
 * the generator, so adding, removing or reordering one changes what the later ones give for the
 * same seed.
 */
#include "TScenarioMaker.h"

#include "IntText.h"

#include <algorithm>
#include <string>

namespace {

// Characters a person can type in one key each.
const std::u16string kTypeable = u"0123456789 +-$xX.,eEabcdfABCDFGаЖбя0123456789１２٣\u00a0";
// Further characters only a paste brings: a tab, a zero-width space, and
// one character outside the basic plane, two UTF-16 units.
const std::u16string kPasteOnly[] = {u"\t", u"\u200b", u"\U0001F600"};

// Several entries sit at the edges of 32 bits: 2147483647 is the largest signed value, $FFFFFFFF
// sets all 32 bits and $100000000 needs a 33rd.
const std::vector<std::u16string> kTrickyDays = {u" ", u"   ", u" 12", u"12 ", u"1 2", u"+7", u"-0",
    u"05", u"$1F", u"0x1F", u"x1f", u"+0x1F", u"-$1F", u"$FFFFFFFF", u"-$FFFFFFFF", u"$80000000",
    u"$100000000", u"$1G", u"abc", u"12abc", u"-12a", u"1.5", u"1e3", u"2147483647", u"2147483648",
    u"2147483649", u"2147483650", u"9999999999", u"-2147483648", u"-2147483649", u"-", u"- 5",
    u"+-5", u"аб", u"1б", u"６", u"6443", u"-6443", u"6442", u"644", u"-645", u"1289005",
    u"-1289006", u"0x", u"$", u"X7fffffff"};

// $51615 is 333333 and $51616 is 333334, so both notations probe the two sides of the highest rate
// that RateText draws as ordinary.
const std::vector<std::u16string> kTrickySalaryRates = {u"0", u"250", u"  250", u"250 ", u"+250",
    u"-1", u"333333", u"333334", u"999999", u"-0", u"$FA", u"$51615", u"$51616", u"x51615",
    u"0x5161", u"1e3", u"12a", u" ", u"+", u"аб", u"１", u"000250", u"-$1"};

const std::vector<std::u16string> kTrickyTaxRates
    = {u"0", u"13", u"1666", u"1667", u"-1", u" 15", u"15 ", u"+15", u"-0", u"$682", u"$683",
        u"9999", u"x1F", u"0x10", u"1.5", u" ", u"аб", u"100", u"222", u"223", u"$0"};

} // namespace

// rng_ has to be declared before onTheRoad_: members are initialized in declaration order, and
// Chance already draws from it.
TScenarioMaker::TScenarioMaker(std::uint64_t seed)
    : rng_(seed)
    , onTheRoad_(Chance(50))
{
}

int TScenarioMaker::Between(int low, int high)
{
    // The span is worked out in 64 bits, so a wide range cannot overflow int. Between(-999, -1)
    // has a span of 999, draws 0 to 998 and returns -999 to -1.
    return low + static_cast<int>(Below(static_cast<std::uint64_t>(std::int64_t{high} - low + 1)));
}

TEntry TScenarioMaker::DrawEntry()
{
    return Chance(75) ? TEntry::Type : TEntry::Paste;
}

std::u16string TScenarioMaker::Hex()
{
    static const std::u16string prefixes[] = {u"$", u"0x", u"x", u"X", u"0X", u"-$", u"+$"};
    static const std::u16string digits = u"0123456789abcdefABCDEF";
    std::u16string text = prefixes[Below(std::size(prefixes))];
    const int count = Between(1, 9);
    for (int i = 0; i < count; ++i)
        text += digits[Below(digits.size())];
    return text;
}

std::u16string TScenarioMaker::Junk(int length, TEntry entry)
{
    // The length counts UTF-16 units, and one pasted character adds two, so the text may end one
    // unit over: asked for 1, it can hold 2.
    std::u16string text;
    while (static_cast<int>(text.size()) < length) {
        if (entry == TEntry::Paste && Chance(10))
            text += kPasteOnly[Below(std::size(kPasteOnly))];
        else
            text += kTypeable[Below(kTypeable.size())];
    }
    return text;
}

std::u16string TScenarioMaker::OneOf(const std::vector<std::u16string> &list)
{
    return list[Below(list.size())];
}

std::u16string TScenarioMaker::DayText(TEntry entry)
{
    // The bounds below are cumulative: a draw of 60 passes 55 and stops at 62, a case that takes 7
    // draws in 100.
    const auto kind = Below(100);
    if (kind < 55)
        return FormatInt(Between(0, 29));
    if (kind < 62)
        return FormatInt(Chance(50) ? Between(30, 10000) : Between(-50, -1));
    if (kind < 72)
        return OneOf(kTrickyDays);
    if (kind < 77)
        return FormatInt(static_cast<std::int32_t>(rng_()));
    if (kind < 83)
        return Hex();
    if (kind < 90)
        return Junk(Between(1, 12), entry);
    if (kind < 94)
        return u"";
    if (kind < 97) {
        std::u16string text = Chance(50) ? FormatInt(Between(0, 29)) : std::u16string();
        return text + Junk(entry == TEntry::Paste ? Between(200, 3000) : Between(30, 90), entry);
    }
    return Chance(50) ? u"двадцать" : u"１２";
}

std::u16string TScenarioMaker::RateText(Field field, TEntry entry)
{
    const bool salary = field == Field::edt_zarpl;
    const int highest = salary ? 333333 : 1666;
    const int typeable = salary ? 999999 : 9999;
    const auto kind = Below(100);
    if (kind < 40)
        return FormatInt(Between(0, highest));
    if (kind < 50)
        return FormatInt(Between(0, salary ? 2000 : 30));
    if (kind < 65)
        return OneOf(salary ? kTrickySalaryRates : kTrickyTaxRates);
    // Seven in ten lie above the ordinary range: 333334 to 999999 for a salary rate, 1667 to 9999
    // for a tax rate.
    if (kind < 73)
        return FormatInt(Chance(70) ? Between(highest + 1, typeable) : Between(-999, -1));
    if (kind < 83)
        return Junk(Between(1, 8), entry);
    if (kind < 88)
        return u"";
    if (kind < 94) // longer than the field takes
        return FormatInt(Between(0, highest))
            + Junk(Between(1, entry == TEntry::Paste ? 300 : 6), entry);
    return Hex();
}

std::vector<TUserStep> TScenarioMaker::Opening()
{
    std::vector<TUserStep> steps;
    const auto kind = Below(100);
    if (kind < 45) {
        // Numbers 0 to 19 stand for two rows of ten days. Shuffling them visits each day once in
        // random order; 17 becomes column 8, row 2.
        std::vector<int> cells(20);
        for (int i = 0; i < 20; ++i)
            cells[static_cast<std::size_t>(i)] = i;
        std::shuffle(cells.begin(), cells.end(), rng_);
        for (int cell : cells) {
            const TEntry entry = DrawEntry();
            std::u16string text = Chance(85) ? FormatInt(Between(0, 29)) : DayText(entry);
            steps.push_back(
                TUserStep::DayCell(cell % 10 + 1, cell / 10 + 1, entry, std::move(text)));
        }
    } else if (kind < 60) {
        steps.push_back(TUserStep::Pressing(TPress::bbt_dnirand));
    }
    return steps;
}

int TScenarioMaker::Length()
{
    return onTheRoad_ ? Between(15, 45) : Between(6, 30);
}

TUserStep TScenarioMaker::TypeDay(int col, int row)
{
    const TEntry entry = DrawEntry();
    return TUserStep::DayCell(
        col, row, entry, Chance(85) ? FormatInt(Between(0, 29)) : DayText(entry));
}

TUserStep TScenarioMaker::DaysStep()
{
    const auto kind = Below(100);
    if (kind < 75) {
        const TEntry entry = Chance(15) ? TEntry::None : DrawEntry();
        return TUserStep::DayCell(
            Between(1, 10), Between(1, 2), entry, entry == TEntry::None ? u"" : DayText(entry));
    }
    if (kind < 85) {
        // The two branches give columns 0 to 10 of row 0, or column 0 of rows 1 and 2, so no day
        // cell is picked here.
        const bool row0 = Chance(50);
        return TUserStep::DayHeader(row0 ? Between(0, 10) : 0, row0 ? 0 : Between(1, 2),
            Chance(50) ? TEntry::None : TEntry::Type);
    }
    return TUserStep::Pressing(TPress::bbt_dnirand);
}

TUserStep TScenarioMaker::PageStep(int pageInView)
{
    const Field field = pageInView == 1 ? Field::edt_zarpl : Field::edt_nalog;
    const TPress compute = pageInView == 1 ? TPress::bbt_zar : TPress::bbt_nal;
    const TPress answer = pageInView == 1 ? TPress::bbt_zarplata : TPress::bbt_ost;
    const auto kind = Below(100);
    if (kind < 45) {
        const TEntry entry = Chance(10) ? TEntry::None : DrawEntry();
        return TUserStep::Rate(field, entry, entry == TEntry::None ? u"" : RateText(field, entry));
    }
    if (kind < 80)
        return TUserStep::Pressing(compute);
    return TUserStep::Pressing(answer);
}

TUserStep TScenarioMaker::Next(const TWindowModel &model)
{
    if (onTheRoad_ && Chance(75))
        return OnTheRoad(model);
    return Wander(model.PageInView());
}

TUserStep TScenarioMaker::Wander(int pageInView)
{
    const auto kind = Below(100);
    // Below 7 the step goes to the following page, 2 wrapping to 0; from 7 to 13 it may pick any
    // page, the one in view included.
    if (kind < 14)
        return TUserStep::Tab(kind < 7 ? (pageInView + 1) % 3 : Between(0, 2));
    if (kind < 22)
        return TUserStep::CtrlTabbing(Chance(70));
    if (kind < 26)
        return TUserStep::NewStart();
    if (pageInView == 0)
        return DaysStep();
    return PageStep(pageInView);
}

TUserStep TScenarioMaker::GoTo(int page, const TWindowModel &model)
{
    if (Chance(70))
        return TUserStep::Tab(page);
    // Ctrl+Tab moves only while the focus is on the tab row or the page.
    if (model.Focus() == TWindowModel::kNoFocus)
        return TUserStep::Tab(page);
    // Of three pages, one not in view is either next or previous. From page 2, page 0 gives (2 +
    // 1) % 3 == 0, hence true; page 1 gives false.
    return TUserStep::CtrlTabbing((model.PageInView() + 1) % 3 == page);
}

// Rates mostly accepted, a computation pressed once a rate is in.
TUserStep TScenarioMaker::Compute(Field rateField, TPress button, const TWindowModel &model)
{
    const bool rateIn = !model.GetFieldText(rateField).empty();
    if (!rateIn || Chance(20)) {
        const TEntry entry = DrawEntry();
        const int highest = rateField == Field::edt_zarpl ? 333333 : 1666;
        // About 40 in 100 of these rates fall in 0 to 300, another 40 in the full ordinary range,
        // and 20 come from RateText.
        return TUserStep::Rate(rateField, entry,
            Chance(80) ? FormatInt(Between(0, Chance(50) ? 300 : highest))
                       : RateText(rateField, entry));
    }
    return TUserStep::Pressing(button);
}

TUserStep TScenarioMaker::OnTheRoad(const TWindowModel &model)
{
    const auto empty = [&model](Table table, int col, int row) {
        return model.GetCell(table, col, row).empty();
    };
    // The wanted step is drawn before the page is checked, so its draws are spent even when GoTo
    // replaces it; a later call draws it afresh.
    const auto want = [&](int page, const TUserStep &step) {
        return model.PageInView() == page ? step : GoTo(page, model);
    };
    // Days are filled row by row from the first empty one; with none empty, the search falls
    // through to the later pages.
    if (model.IsPageEnabled(Page::ts_1))
        for (int row = 1; row <= 2; ++row)
            for (int col = 1; col <= 10; ++col)
                if (empty(Table::stg_dni, col, row))
                    return want(0, TypeDay(col, row));
    if (model.IsPageEnabled(Page::ts_2)) {
        // The first cell stands for the whole table. Once it is filled, about 15 in 100 steps
        // still go back to the rate or the computation.
        if (empty(Table::stg_zarplata, 1, 1) || Chance(15))
            return want(1, Compute(Field::edt_zarpl, TPress::bbt_zar, model));
        return want(1, TUserStep::Pressing(TPress::bbt_zarplata));
    }
    if (model.IsPageEnabled(Page::ts_3)) {
        if (empty(Table::stg_nalog, 1, 1) || Chance(15))
            return want(2, Compute(Field::edt_nalog, TPress::bbt_nal, model));
        return want(2, TUserStep::Pressing(TPress::bbt_ost));
    }
    // With no page left to work on, the road begins again.
    return TUserStep::NewStart();
}
