// The beta-complex file keywords: widths of the padded header and model keywords, and their texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "quasitriangulation/betacomplex/BetaComplexFileKeywords.h"

using namespace Q::CoreTier;

// The width includes trailing blanks: SOURCE has six letters and nine blanks, while
// BCFORMATVERSION fills its 15 columns exactly. The radius, comment and beta-value keywords are
// not padded to this width, so only their text is compared.
TEST(BetaComplexFileKeywords, HeaderKeywordsArePaddedToFifteenCharacters)
{
    for (const char* keyword : {BCF_SOURCE, BCF_PDBTIMESTAMP, BCF_PDBFILESIZE, BCF_DEFINE, BCF_VDGENERATOR,
                                BCF_QTGENERATOR, BCF_BCFORMATVERSION, BCF_AUTHOR, BCF_BETA_COMPLEX, BCF_BETA_SHAPE}) {
        EXPECT_EQ(std::strlen(keyword), 15u) << "'" << keyword << "'";
    }
    EXPECT_EQ(std::string(BCF_DEFINE_RADIUS), "DEFINE\tRADIUS ");
    EXPECT_EQ(std::string(BCF_COMMENT), "COMMENT");
    EXPECT_EQ(std::string(BCF_BETA_VALUE), "BETA-VALUE");
    EXPECT_EQ(std::string(BCF_SOURCE), "SOURCE         ");
    EXPECT_EQ(std::string(BCF_BCFORMATVERSION), "BCFORMATVERSION");
}

// MODEL needs three blanks to reach eight columns and BETAVTX needs one; trimming a literal would
// shift whatever is written after it.
TEST(BetaComplexFileKeywords, ModelKeywordsHaveEightCharacters)
{
    for (const char* keyword : {BCF_MODEL, BCF_REMARK, BCF_BETAVTX, BCF_BETAEDGE, BCF_BETAFACE, BCF_BETACELL,
                                BCF_ENDMODEL}) {
        EXPECT_EQ(std::strlen(keyword), 8u) << "'" << keyword << "'";
    }
    EXPECT_EQ(std::string(BCF_BETAVTX), "BETAVTX ");
    EXPECT_EQ(std::string(BCF_MODEL), "MODEL   ");
}

TEST(BetaComplexFileKeywords, StateLettersFollowTheStateCodes)
{
    // Both arrays run from exterior through singular and regular to interior, so two swapped
    // letters fail at their own positions. The comparison is on text, not on pointers.
    const char* const byState[] = {BCF_STATE_EXTERIOR, BCF_STATE_SINGULAR, BCF_STATE_REGULAR, BCF_STATE_INTERIOR};
    const char* const expected[] = {"E", "S", "R", "I"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(byState[i], expected[i]);
    }
}
