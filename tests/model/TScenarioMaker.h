#pragma once

// Draws reproducible scenarios: from one seed, the same steps every time.
// Each step is drawn for the page in view, so that what is clicked can be
// seen; the texts range over numbers, blanks, signs, hexadecimal forms,
// Cyrillic and full-width characters, junk and long texts.

#include "TUserStep.h"
#include "TWindowModel.h"

#include <cstdint>
#include <random>
#include <vector>

class TScenarioMaker
{
public:
    explicit TScenarioMaker(std::uint64_t seed);

    // The steps that open the scenario whatever the state: often every day
    // typed, sometimes the random fill, sometimes nothing.
    std::vector<TUserStep> Opening();
    // How many steps follow the opening.
    int Length();
    // The next step for the state the model is in. Half the scenarios
    // follow the road through the three pages, with slips on the way; the
    // others wander.
    TUserStep Next(const TWindowModel &model);

    std::u16string DayText(TEntry entry);
    std::u16string RateText(Field field, TEntry entry);

private:
    std::uint64_t Below(std::uint64_t n) { return rng_() % n; }
    int Between(int low, int high); // both included
    bool Chance(int percent) { return Below(100) < static_cast<std::uint64_t>(percent); }
    TEntry DrawEntry();
    std::u16string Hex();
    std::u16string Junk(int length, TEntry entry);
    std::u16string OneOf(const std::vector<std::u16string> &list);
    TUserStep Wander(int pageInView);
    TUserStep DaysStep();
    TUserStep PageStep(int pageInView);
    TUserStep OnTheRoad(const TWindowModel &model);
    TUserStep GoTo(int page, const TWindowModel &model);
    TUserStep TypeDay(int col, int row);
    TUserStep Compute(Field rateField, TPress button, const TWindowModel &model);

    std::mt19937_64 rng_;
    bool onTheRoad_ = false;
};
