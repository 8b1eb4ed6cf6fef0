#include "IntText.h"
#include "MemorySheet.h"

#include <benchmark/benchmark.h>

#include <string>

// Each operation runs again and again on one TMemorySheet. The answer
// operations disable their page, but none of them tests its page, so every
// iteration does the full work on a complete sheet.

namespace {

// Days, a daily rate, salaries, a tax rate and taxes: every cell filled.
void FillSheet(TMemorySheet &sheet)
{
    sheet.FormCreate();
    for (int e = 1; e <= 10; ++e) {
        sheet.SetCell(Table::stg_dni, e, 1, FormatInt(e + 17));
        sheet.SetCell(Table::stg_dni, e, 2, FormatInt(29 - e));
    }
    sheet.SetFieldText(Field::edt_zarpl, u"333333");
    sheet.bbt_zarClick();
    sheet.SetFieldText(Field::edt_nalog, u"13");
    sheet.bbt_nalClick();
}

template <void (TPayrollSheet::*Operation)()> void BM_Operation(benchmark::State &state)
{
    TMemorySheet sheet([] { return 0u; });
    FillSheet(sheet);
    for (auto _ : state) {
        (sheet.*Operation)();
        benchmark::ClobberMemory();
    }
}

BENCHMARK_TEMPLATE(BM_Operation, &TPayrollSheet::FormCreate)->Name("FormCreate");
// Empties a full sheet the first time and an empty one after; the writes are
// the same eighty cells, eight fields and fifteen flags either way.
BENCHMARK_TEMPLATE(BM_Operation, &TPayrollSheet::m_newClick)->Name("m_newClick");
BENCHMARK_TEMPLATE(BM_Operation, &TPayrollSheet::bbt_dnirandClick)->Name("bbt_dnirandClick");
BENCHMARK_TEMPLATE(BM_Operation, &TPayrollSheet::bbt_zarClick)->Name("bbt_zarClick");
BENCHMARK_TEMPLATE(BM_Operation, &TPayrollSheet::bbt_zarplataClick)->Name("bbt_zarplataClick");
BENCHMARK_TEMPLATE(BM_Operation, &TPayrollSheet::bbt_nalClick)->Name("bbt_nalClick");
BENCHMARK_TEMPLATE(BM_Operation, &TPayrollSheet::bbt_ostClick)->Name("bbt_ostClick");

void BM_stg_dniGetEditText(benchmark::State &state)
{
    TMemorySheet sheet;
    FillSheet(sheet);
    for (auto _ : state) {
        sheet.stg_dniGetEditText(3, 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_stg_dniGetEditText)->Name("stg_dniGetEditText");

void BM_ReadIntLenientShort(benchmark::State &state, const std::u16string &text)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(ReadIntLenient(text));
    }
}
BENCHMARK_CAPTURE(BM_ReadIntLenientShort, digits, std::u16string(u"2147483647"));
BENCHMARK_CAPTURE(BM_ReadIntLenientShort, negative, std::u16string(u"  -2147483648"));
BENCHMARK_CAPTURE(BM_ReadIntLenientShort, hex, std::u16string(u"$FFFFFFFF"));
BENCHMARK_CAPTURE(BM_ReadIntLenientShort, digits_then_letters, std::u16string(u"12abc"));

// Long texts of one character: a letter stops the reading at once, a digit
// at the range guard, and blanks are skipped to the end.
void BM_ReadIntLenientLong(benchmark::State &state, char16_t fill)
{
    const std::u16string text(static_cast<std::size_t>(state.range(0)), fill);
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(ReadIntLenient(text));
    }
}
BENCHMARK_CAPTURE(BM_ReadIntLenientLong, letters, u'a')->Arg(16)->Arg(1 << 20);
BENCHMARK_CAPTURE(BM_ReadIntLenientLong, digits, u'7')->Arg(16)->Arg(1 << 20);
BENCHMARK_CAPTURE(BM_ReadIntLenientLong, blanks, u' ')->Arg(16)->Arg(1 << 10)->Arg(1 << 20);

} // namespace
