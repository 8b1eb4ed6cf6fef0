#pragma once

// A window and its model driven in lockstep: each step is played with real
// input on the window and applied to the model, and everything in which the
// two then differ is reported, the sheet's whole state first.

#include "TErrorBoxWatch.h"
#include "TStepPlayer.h"
#include "TUserStep.h"
#include "TWindowModel.h"
#include "Tulvo.h"

#include <QStringList>

#include <cstdint>
#include <vector>

class TLockstep
{
public:
    // Both clocks give the same readings, derived from clockSeed, so that
    // random fills agree.
    explicit TLockstep(std::uint64_t clockSeed);

    // Shows the window; the problems if it cannot be shown or does not
    // start as the model does.
    QStringList Start();
    // How long the window took to take a step and handle what it caused,
    // painting included, in ms: on the clock, and in processor time of the
    // UI thread, which other programs sharing the machine do not inflate.
    struct TStepTime
    {
        double wall = 0;
        double thread = 0;
    };

    QStringList Play(const TUserStep &step, TStepTime *time = nullptr);
    QStringList Mismatches() const;

    // The steps played so far, numbered, then the problems.
    QString Report(const QString &heading, const QStringList &problems) const;

    const std::vector<TUserStep> &Played() const { return played_; }
    const TWindowModel &Model() const { return model_; }
    Tfrm_tulvo &Form() { return form_; }
    TStepPlayer &Player() { return player_; }

private:
    TErrorBoxWatch boxes_;
    Tfrm_tulvo form_;
    TWindowModel model_;
    TStepPlayer player_;
    std::vector<TUserStep> played_;
};
