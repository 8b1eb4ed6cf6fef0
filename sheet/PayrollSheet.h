#pragma once

// The payroll exercise as a sheet of texts and flags.
//
// TPayrollSheet holds no state of its own besides the random generator: every
// operation reads and writes the tables, fields and flags through the twelve
// accessors, so the same operations run on TMemorySheet (tests, benchmarks) and
// on the main window, whose controls are the state.

#include <cstdint>
#include <functional>
#include <string>

enum class Table { stg_dni, stg_zarplata, stg_nalog, stg_number };

enum class Field {
    edt_zarpl,
    edt_nalog,
    edt_zar1,
    edt_zar2,
    edt_srzar1,
    edt_srzar2,
    edt_nnal1,
    edt_nnal2
};

enum class Page { ts_1, ts_2, ts_3 };

enum class Button { bbt_dnirand, bbt_zar, bbt_nal, bbt_ost };

enum class Label { lbl_errozarp, lbl_errror, lbl_erronalog, lbl_error2 };

class TPayrollSheet
{
public:
    // Gives the counter reading that seeds each random fill; only its low
    // 32 bits are used.
    using Clock = std::function<std::uint64_t()>;

    TPayrollSheet();
    explicit TPayrollSheet(Clock clock);
    virtual ~TPayrollSheet() = default;

    TPayrollSheet(const TPayrollSheet &) = delete;
    TPayrollSheet &operator=(const TPayrollSheet &) = delete;

    virtual int ColCount(Table table) const = 0;
    virtual int RowCount(Table table) const = 0;
    virtual std::u16string GetCell(Table table, int col, int row) const = 0;
    virtual void SetCell(Table table, int col, int row, const std::u16string &text) = 0;
    virtual std::u16string GetFieldText(Field field) const = 0;
    virtual void SetFieldText(Field field, const std::u16string &text) = 0;
    virtual bool IsPageEnabled(Page page) const = 0;
    virtual void SetPageEnabled(Page page, bool enabled) = 0;
    virtual bool IsButtonEnabled(Button button) const = 0;
    virtual void SetButtonEnabled(Button button, bool enabled) = 0;
    virtual bool IsLabelVisible(Label label) const = 0;
    virtual void SetLabelVisible(Label label, bool visible) = 0;

    void FormCreate();
    void m_newClick();
    void bbt_dnirandClick();
    void stg_dniGetEditText(int col, int row);
    void bbt_zarClick();
    void bbt_zarplataClick();
    void bbt_nalClick();
    void bbt_ostClick();

    void ReseedFromClock();
    std::uint32_t DrawBelow(std::uint32_t range);
    std::uint32_t RandomState() const { return randomState_; }

    static constexpr int kMaxDailyRate = 333333;
    static constexpr int kMaxTaxRate = 1666;

private:
    void ResetFields();
    void EnableAll();
    bool HasEmptyDataCell(Table table) const;
    std::int32_t CellValue(Table table, int col, int row) const;

    Clock clock_;
    std::uint32_t randomState_ = 0;
};

// The system's high-resolution monotonic counter; the default Clock.
std::uint64_t ReadHighResolutionCounter();
