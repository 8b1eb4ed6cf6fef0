#include "IntText.h"

#include <gtest/gtest.h>

TEST(ReadIntLenient, ReadsPlainNumber)
{
    EXPECT_EQ(ReadIntLenient(u" 12"), (TIntReading{12, 0}));
}
