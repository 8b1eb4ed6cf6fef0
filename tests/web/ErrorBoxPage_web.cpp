// The program's form with one fault put in: the rate cannot be read, as if
// its text were no number. A click on the salary button then shows the
// error box exactly as an error escaping any handler would, which no input
// the real form accepts can do. The browser test opens this page to see the
// box inside the canvas and close it.

#include "IntText.h"
#include "TProgram.h"
#include "Tulvo.h"

namespace {

class TUnreadableRateForm : public Tfrm_tulvo
{
public:
    std::u16string GetFieldText(Field field) const override
    {
        if (field == Field::edt_zarpl)
            throw EConvertError(u"''abc'' is not a valid integer value");
        return Tfrm_tulvo::GetFieldText(field);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    return RunProgram<TUnreadableRateForm>(argc, argv);
}
