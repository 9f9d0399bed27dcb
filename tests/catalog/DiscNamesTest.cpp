#include "catalog/DiscNames.h"

#include <gtest/gtest.h>

namespace {

TEST(DiscNames, ALocalDriveIsNamedAfterItsRoot)
{
    const struct {
        const char* Name;
        bool Local;
        QChar Letter;  // with the CD drive D
    } cases[] = {
        {"M:\\", true, 'M'}, {"m:\\Music", true, 'M'}, {"Greatest Hits", false, 'D'}, {"M:", false, 'D'},
        {"", false, 'D'},    {"AM:\\", false, 'D'},    {"Vol: 2\\", false, 'D'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsLocalDiscName(c.Name), c.Local) << c.Name;
        EXPECT_EQ(DriveLetterOf(c.Name, 'd'), c.Letter) << c.Name;
    }
    EXPECT_EQ(DriveRootName('m'), "M:\\");
    EXPECT_TRUE(IsLocalDiscName(DriveRootName('m')));
}

}  // namespace
