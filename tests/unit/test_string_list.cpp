#include "platform/rtl/EStringListError.h"
#include "tests/support/TStringList.h"

#include <gtest/gtest.h>

namespace {

TStringList ListOf(std::initializer_list<const char*> items)
{
    TStringList list;
    for (const char* item : items)
        list.Add(item);
    return list;
}

std::string MessageOfStrings(const TStrings& list, int index)
{
    try {
        list.Strings(index);
    } catch (const EStringListError& error) {
        return error.Message();
    }
    return "no error";
}

}

TEST(TStringList, AddAppendsInOrderKeepingDuplicatesAndBytes)
{
    TStringList list;
    EXPECT_EQ(list.Add("b"), 0);
    EXPECT_EQ(list.Add("a"), 1);
    EXPECT_EQ(list.Add("b"), 2);
    EXPECT_EQ(list.Add(std::string("x\0\xff\n", 4)), 3);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Strings(0), "b");
    EXPECT_EQ(list.Strings(1), "a");
    EXPECT_EQ(list.Strings(2), "b");
    EXPECT_EQ(list.Strings(3), std::string("x\0\xff\n", 4));
}

TEST(TStringList, ReadingOutsideTheListNamesTheIndex)
{
    TStringList list = ListOf({ "a", "b" });
    EXPECT_EQ(MessageOfStrings(list, -1), "List index out of bounds (-1)");
    EXPECT_EQ(MessageOfStrings(list, 2), "List index out of bounds (2)");
    EXPECT_EQ(MessageOfStrings(TStringList(), 0), "List index out of bounds (0)");
    EXPECT_EQ(MessageOfStrings(list, 1), "no error");
}

TEST(TStringList, InsertOutsideTheListRaisesAndKeepsTheItems)
{
    TStringList list = ListOf({ "a" });
    EXPECT_THROW(list.Insert(2, "x"), EStringListError);
    EXPECT_THROW(list.Insert(-1, "x"), EStringListError);
    list.Insert(1, "end");
    list.Insert(0, "front");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(0), "front");
    EXPECT_EQ(list.Strings(2), "end");
}

TEST(TStringList, DeleteAtABadIndexIsIgnored)
{
    TStringList list = ListOf({ "a", "b", "c" });
    list.Delete(-1);
    list.Delete(3);
    ASSERT_EQ(list.Count(), 3);
    list.Delete(1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Strings(0), "a");
    EXPECT_EQ(list.Strings(1), "c");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}
