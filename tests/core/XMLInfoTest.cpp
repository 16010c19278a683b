// The record format: which form of a value wins, list entries and their
// defaults, derived values, and the element-level finders.
#include "core/XMLInfo.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/XmlValue.h"
#include "tests/core/LogCapture.h"

namespace {

using Lines = std::vector<std::string>;

// Each test reads the captured log through TakeLines; the loops here rely on it returning only the
// lines since the previous call, so each expected list covers one step.
class XMLInfoTest : public LogCaptureTest {
 protected:
  // A located record of the sheet in m_doc.
  XMLInfo Record(int id, const std::string& kind = "ware") {
    // The returned record holds a plain pointer to m_doc, so it is usable only while this fixture
    // lives. The id and kind are what the readers match against each record's id element and
    // element name.
    XMLInfo info;
    info.a_objInfo = ObjInfo(id);
    info.a_xmlDoc = &m_doc;
    info.a_kind = kind;
    return info;
  }
  // ASSERT_EQ inside a void helper returns only from Parse. A sheet that fails to parse marks the
  // test failed, but the caller goes on and reads an empty document.
  void Parse(const char* xml) { ASSERT_EQ(m_doc.Parse(xml), tinyxml2::XML_SUCCESS); }

  // One document per test, which Record and the free readers all look into.
  tinyxml2::XMLDocument m_doc;
};

// Each key of record 5's first stats section probes one rule. price has an attribute 0 and a child
// 7, and zeroWithChild the same with 5. emptyAttr has an empty attribute and child text holding a
// tab, and onlyChild has only a child. The second stats section and record 6 check that neither is
// mixed into record 5.
const char* kValueSheet = R"(<wares>
  <ware><id>5</id>
    <stats active="1" weight="2.5" price="0" zeroWithChild="0" emptyAttr="">
      <price>7</price>
      <zeroWithChild>5</zeroWithChild>
      <emptyAttr>child	text</emptyAttr>
      <onlyChild>3.5</onlyChild>
    </stats>
    <desc name="Eel	pie"/>
    <stats secondOnly="4"/>
  </ware>
  <ware><id>6</id><stats active="1" weight="8"/></ware>
</wares>)";

TEST_F(XMLInfoTest, SingleValuesFollowAttributeThenChildRules) {
  Parse(kValueSheet);
  // text is what ReadTextFromData returns and number what ReadFloatFromData returns for the same
  // location.
  const struct {
    int id;
    const char* kind;
    const char* section;
    const char* key;
    const char* text;
    float number;
  } cases[] = {
      {5, "ware", "stats", "weight", "2.5", 2.5f},
      {6, "ware", "stats", "weight", "8", 8.0f},           // each record its own values
      {5, "ware", "stats", "price", "0", 7.0f},            // text: the attribute; number: 0 falls to the child
      {5, "ware", "stats", "zeroWithChild", "0", 5.0f},
      {5, "ware", "stats", "onlyChild", "3.5", 3.5f},
      {5, "ware", "stats", "missing", "", 0.0f},
      {5, "ware", "nosection", "weight", "", 0.0f},
      {5, "ware", "desc", "name", "Eelpie", 0.0f},         // tabs removed
      {5, "ware", "stats", "secondOnly", "", 0.0f},        // only the first section is read
      {99, "ware", "stats", "weight", "", 0.0f},           // no such record
      {5, "site", "stats", "weight", "", 0.0f},            // records are found by kind too
  };
  // Both readers take the same location and part only where an attribute reads 0, as in the price
  // row. The text is "0", while the number treats 0 as absent and takes the child's 7.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.kind + " " + c.section + "/" + c.key);
    EXPECT_EQ(ReadTextFromData(&m_doc, c.id, c.kind, c.section, c.key), c.text);
    EXPECT_EQ(ReadFloatFromData(&m_doc, c.id, c.kind, c.section, c.key), c.number);
  }
  // An empty attribute falls back to the child element, whose tab goes too.
  EXPECT_EQ(Record(5).GetText("stats", "emptyAttr"), "childtext");
  // GetStat reads the stats section like the float reader: the attribute 0 gives way to the child
  // 5.
  EXPECT_EQ(Record(5).GetStat("zeroWithChild"), 5.0f);
  // GetName yields the name attribute of desc with its tab removed.
  EXPECT_EQ(Record(5).GetName(), "Eelpie");
  // GetStatText gives the attribute text as written, "2.5", not a reformatted number.
  EXPECT_EQ(Record(5).GetStatText("weight"), "2.5");
  // None of these reads logs anything, not even the rows for a missing record, section or key.
  EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(XMLInfoTest, NothingFoundReadsEmptyWithoutMessages) {
  // A default XMLInfo has no document and no id, so every getter below answers empty, zero or a
  // default without touching a sheet.
  const XMLInfo nothing;
  EXPECT_EQ(nothing.GetObjInfoID(), 0);
  EXPECT_EQ(nothing.GetName(), "");
  EXPECT_EQ(nothing.GetStat("active"), 0.0f);
  // With no document, the list reader gives an empty list and GetObjInfo gives the default
  // ObjInfo, whose condition is 1.
  EXPECT_TRUE(ReadObjInfoList(nothing, "stats", "item").empty());
  EXPECT_EQ(nothing.GetObjInfo("stats", "item"), ObjInfo());
  // GetImage falls back to the name HexagonBlank when nothing is found.
  EXPECT_EQ(nothing.GetImage("icon"), "HexagonBlank");
  tinyxml2::XMLDocument broken;
  broken.Parse("<wares><ware>");  // a sheet that did not parse holds no records
  EXPECT_EQ(ReadTextFromData(&broken, 5, "ware", "stats", "weight"), "");
  // Neither the empty record nor the broken sheet adds a log line.
  EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(XMLInfoTest, ListEntriesTakeAttributesThenChildrenWithDefaults) {
  Parse(R"(<tags><tag><id>1</id><stats active="1"/>
    <action>
      <e id="1" amt="0.5"/>
      <e id="2" amt="-3"/>
      <e id="3" amt="2.9"/>
      <e id="0"/>
      <e><id>4</id><amt>6</amt><prob>0.5</prob><cond>2</cond></e>
      <e id="5" prob="0.25"><prob>0.75</prob></e>
      <e id="6" prob="0"><prob>0.75</prob></e>
      <e id="7" cond="3.5"/>
      <e id="-2"/>
      <e id="8" amt="0"><amt>4</amt></e>
      <e id="9" prob="-0.5" amt="-0.4"/>
      <other id="10"/>
      <e id="11" amt="1e30"/>
    </action></tag></tags>)");
  struct Expected {
    int id;
    long long amount;
    float probability;
    double cond;
  };
  // Entries with id 0 or a negative id (0 and -2) are dropped, as is the element named other. That
  // leaves ten of the thirteen children, in document order.
  const std::vector<Expected> expected = {
      {1, 1, 1.0f, 0.0},   // 0.5 truncates to 0, which becomes 1
      {2, -3, 1.0f, 0.0},  // negative amounts stay
      {3, 2, 1.0f, 0.0},   // truncated toward zero
      {4, 6, 0.5f, 2.0},   // all as child elements
      {5, 1, 0.25f, 0.0},  // a non-zero attribute wins over the child
      {6, 1, 0.75f, 0.0},  // an attribute of 0 falls to the child
      {7, 1, 1.0f, 3.5},
      {8, 4, 1.0f, 0.0},
      {9, 1, -0.5f, 0.0},  // -0.4 truncates to 0 and becomes 1; negative probability stays
      {11, 9223372036854775807LL, 1.0f, 0.0},  // a huge amount is clamped, not undefined
  };
  const std::vector<ObjInfo> list = ReadObjInfoList(Record(1, "tag"), "action", "e");
  // ASSERT stops the test here when the sizes differ, so the loop below cannot index past either
  // vector.
  ASSERT_EQ(list.size(), expected.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(list[i].a_objInfoID, expected[i].id);
    EXPECT_EQ(list[i].a_amount, expected[i].amount);
    // Exact float comparison works because every expected probability is exactly representable in
    // binary.
    EXPECT_EQ(list[i].a_probability, expected[i].probability);
    EXPECT_EQ(list[i].a_cond, expected[i].cond);
  }
  // ReadItemList returns nothing for this section, so it does not read the e elements that
  // ReadObjInfoList takes.
  EXPECT_EQ(ReadItemList(Record(1, "tag"), "action"), std::vector<ObjInfo>{});
  EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(XMLInfoTest, ConditionFilterTruncatesAndListDefaultDiffersFromObjInfoDefault) {
  Parse(R"(<r><tag><id>1</id><s>
      <e id="1"/><e id="2" cond="0.5"/><e id="3" cond="2"/><e id="4" cond="-0.5"/><e id="5" cond="2.9"/><e id="6" cond="1"/>
    </s></tag></r>)");
  // Collects the ids that ReadObjInfoListWithCond keeps for one condition; each entry's condition
  // is truncated before it is compared.
  auto ids = [&](int cond) {
    std::vector<int> found;
    for (const ObjInfo& e : ReadObjInfoListWithCond(Record(1, "tag"), "s", "e", cond)) found.push_back(e.a_objInfoID);
    return found;
  };
  // With 0, entries 1, 2 and 4 match: a missing condition reads as 0, and 0.5 and -0.5 both
  // truncate to 0.
  EXPECT_EQ(ids(0), (std::vector<int>{1, 2, 4}));
  // Conditions 2 and 2.9 both truncate to 2.
  EXPECT_EQ(ids(2), (std::vector<int>{3, 5}));
  EXPECT_EQ(ids(1), (std::vector<int>{6}));
  // Inside a list an absent condition is 0, but a default-constructed ObjInfo carries 1.
  EXPECT_EQ(ObjInfo().a_cond, 1.0);
}

TEST_F(XMLInfoTest, SingleObjInfoReadsAttributesOnly) {
  Parse(R"(<r><job><id>1</id>
      <employment><pay id="0" amt="2.5" prob="0"><id>7</id><amt>9</amt></pay><pay id="3"/></employment>
      <other><pay id="4" cond="2.5"/></other>
    </job></r>)");
  // Here an amount of 2.5 truncates to 2 and a prob of 0 reads as 1. In a list entry, by contrast,
  // a 0 falls back to the child element.
  const ObjInfo first = Record(1, "job").GetObjInfo("employment", "pay");
  EXPECT_EQ(first.a_objInfoID, 0);  // child elements are not consulted and the id is not filtered
  EXPECT_EQ(first.a_amount, 2);
  EXPECT_EQ(first.a_probability, 1.0f);
  EXPECT_EQ(first.a_cond, 0.0);      // read: absent condition is 0, not the default 1
  EXPECT_EQ(Record(1, "job").GetObjInfo("other", "pay").a_cond, 2.5);
  // A missing element yields the default ObjInfo, so its condition is 1, unlike the 0 read above.
  EXPECT_EQ(Record(1, "job").GetObjInfo("other", "none"), ObjInfo());
}

TEST_F(XMLInfoTest, TextListsLeaveOutEmptyTexts) {
  Parse(R"(<r><city><id>1</id><modsCities><modFolder>a</modFolder><modFolder/><modFolder>b</modFolder><x>c</x></modsCities></city></r>)");
  // The empty modFolder is left out, and the x element is not read because only the named key
  // counts.
  EXPECT_EQ(ReadTextListFromData(&m_doc, 1, "city", "modsCities", "modFolder"), (std::vector<std::string>{"a", "b"}));
  // A missing section gives an empty list, not an error.
  EXPECT_TRUE(ReadTextListFromData(&m_doc, 1, "city", "none", "modFolder").empty());
}

TEST_F(XMLInfoTest, ColoursClampEachPartAndNeedThreeParts) {
  // Each colour is read from the attribute named by the key plus RGB, split on commas.
  Parse(R"(<r><tag><id>1</id><colours skinRGB="10,20,30" hotRGB="300,-5,255" oddRGB="1,2" wordRGB="abc,1,2"/></tag></r>)");
  const struct {
    const char* key;
    engine::Color3B colour;
    Lines log;
  } cases[] = {
      {"skin", {10, 20, 30}, {}},
      {"hot", {255, 0, 255}, {}},  // out of range is clamped, never wrapped (300 is not 44)
      {"odd", {0, 0, 0}, {"WARNING: ReadColourFromData RGB size not 3: 2"}},
      {"missing", {0, 0, 0}, {"WARNING: ReadColourFromData RGB size not 3: 0"}},
      {"word", {0, 1, 2}, {"ALERT MYLEXICAL FAILED STRINGTOINT: abc"}},
  };
  // Each row takes its own log lines. The missing key counts as zero parts and logs the same size
  // warning. The word row converts what it can: abc logs a failure and reads 0, while the other
  // parts stay 1 and 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ReadColourFromData(Record(1, "tag"), "colours", c.key), c.colour);
    EXPECT_EQ(TakeLines(), c.log);
  }
}

TEST_F(XMLInfoTest, PositionsNeedExactlyTwoParts) {
  // Positions come from the key plus VEC. One part, three parts or no attribute all give (0, 0),
  // and none of them logs a line.
  Parse(R"(<r><city><id>1</id><points airport1EndVEC="12,-4" oneVEC="3" threeVEC="1,2,3"/></city></r>)");
  EXPECT_EQ(ReadVector2FromData(Record(1, "city"), "points", "airport1End"), v2i(12, -4));
  EXPECT_EQ(ReadVector2FromData(Record(1, "city"), "points", "one"), v2i(0, 0));
  EXPECT_EQ(ReadVector2FromData(Record(1, "city"), "points", "three"), v2i(0, 0));
  EXPECT_EQ(ReadVector2FromData(Record(1, "city"), "points", "missing"), v2i(0, 0));
  EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(XMLInfoTest, ImagesSoundsAndNumberedTexts) {
  Parse(R"(<r><ware><id>1</id><image icon="WareEel" blank=""/><sound use="sfxSplash"/>
      <tips line1="first" line3="third" line2=""/></ware></r>)");
  EXPECT_EQ(Record(1).GetImage("icon"), "WareEel");
  // An empty attribute falls back just like a missing one.
  EXPECT_EQ(Record(1).GetImage("blank"), "HexagonBlank");
  EXPECT_EQ(Record(1).GetImage("none"), "HexagonBlank");
  EXPECT_EQ(Record(1).GetSound("use"), "sfxSplash");
  const struct {
    const char* name;
    bool has;
  } images[] = {{"WareEel", true}, {"", false}, {"HexagonBlank", false}, {"HexagonBlankSquare", false}};
  // HasImage is false for the empty name and for both blank names, so a fallback image counts as
  // none.
  for (const auto& c : images) EXPECT_EQ(HasImage(c.name), c.has) << c.name;
  // Keys line1 to line3 are read in order, and the empty line2 is left out.
  EXPECT_EQ(Record(1).GetNumberedTexts("tips", "line", 1, 3), (std::vector<std::string>{"first", "third"}));
  // A first number above the last gives an empty list.
  EXPECT_EQ(Record(1).GetNumberedTexts("tips", "line", 3, 1), std::vector<std::string>{});
}

TEST_F(XMLInfoTest, FindRecordElementScansEveryTimeAndReportsBadIds) {
  // The first ware's id abc is not a number and is reported. The ware without an id is passed over
  // silently. The site with id 2 does not match because its element name is not ware. The wanted
  // record is the last ware, the one carrying the x child.
  Parse(R"(<r><ware><id>abc</id></ware><ware/><site><id>2</id></site><ware><id>2</id><x/></ware></r>)");
  // Scanning twice shows nothing is cached: the bad id is reported again on the second pass.
  for (int scan = 0; scan < 2; ++scan) {
    const tinyxml2::XMLElement* found = FindRecordElement("ware", "id", &m_doc, 2);
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found->FirstChildElement("x"), nullptr);
    EXPECT_EQ(TakeLines(), Lines{"ERROR: ValidateIntText not valid"});  // once per scan
  }
  // An unknown kind, a null document and an unknown id all give nullptr.
  EXPECT_EQ(FindRecordElement("quest", "id", &m_doc, 2), nullptr);
  EXPECT_EQ(FindRecordElement("ware", "id", nullptr, 2), nullptr);
  EXPECT_EQ(FindRecordElement("ware", "id", &m_doc, 7), nullptr);
}

TEST_F(XMLInfoTest, FindChildPathUsesTheDeepestName) {
  Parse("<r><a><b><c>x</c></b></a></r>");
  const tinyxml2::XMLElement* root = m_doc.RootElement();
  // Each non-empty name steps one child deeper. The path stops at the first empty name and returns
  // the element reached.
  EXPECT_STREQ(FindChildPath(root, "a", "b", "c")->GetText(), "x");
  EXPECT_STREQ(FindChildPath(root, "a", "b", "")->Name(), "b");
  EXPECT_STREQ(FindChildPath(root, "a", "", "")->Name(), "a");
  EXPECT_EQ(FindChildPath(root, "a", "z", "c"), nullptr);
  // An empty first name gives nullptr rather than the root itself.
  EXPECT_EQ(FindChildPath(root, "", "", ""), nullptr);
  EXPECT_EQ(FindChildPath(nullptr, "a", "", ""), nullptr);
}

TEST_F(XMLInfoTest, FindRecordsWithStatValueTruncatesAndKeepsOrder) {
  // Ware 2 matches through its child 1, since its attribute is 0, and ware 3 matches because 1.7
  // truncates to 1. Ware 6 matches through its child 1 although its attribute is 2. Ware 4 lacks
  // the stat, ware 5 lacks the section, the unnamed ware has no id, and the site is another kind.
  Parse(R"(<r>
      <ware><id>1</id><stats active="1"/></ware>
      <ware><id>2</id><stats active="0"><active>1</active></stats></ware>
      <ware><id>3</id><stats active="1.7"/></ware>
      <ware><id>4</id><stats/></ware>
      <ware><id>5</id></ware>
      <ware><stats active="1"/></ware>
      <ware><id>6</id><stats active="2"><active>1</active></stats></ware>
      <site><id>7</id><stats active="1"/></site>
    </r>)");
  std::vector<int> ids;
  for (const ObjInfo& info : FindRecordsWithStatValue(1, "ware", "stats", "active", &m_doc)) {
    // Each found entry carries the default condition 1.
    EXPECT_EQ(info.a_cond, 1.0);
    ids.push_back(info.a_objInfoID);
  }
  // Results follow document order.
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 6}));
}

TEST_F(XMLInfoTest, ValidatorsReportTextsThatAreNotNumbers) {
  Parse("<r><good>12</good><bad>x</bad><empty/></r>");
  const tinyxml2::XMLElement* root = m_doc.RootElement();
  EXPECT_EQ(ValidateIntText(root->FirstChildElement("good")), 12);
  EXPECT_EQ(ValidateFloatText(root->FirstChildElement("good")), 12.0f);
  EXPECT_EQ(ValidateDoubleText(root->FirstChildElement("good")), 12.0);
  EXPECT_EQ(TakeLines(), Lines{});
  EXPECT_EQ(ValidateIntText(root->FirstChildElement("bad")), 0);
  EXPECT_EQ(ValidateFloatText(root->FirstChildElement("empty")), 0.0f);
  EXPECT_EQ(ValidateDoubleText(root->FirstChildElement("bad")), 0.0);
  // A null element reads 0 and, as the three expected lines show, logs nothing.
  EXPECT_EQ(ValidateFloatText(nullptr), 0.0f);
  // There is one error for each bad or empty text, named after the validator that met it.
  EXPECT_EQ(TakeLines(), (Lines{"ERROR: ValidateIntText not valid", "ERROR: ValidateFloatText not valid",
                               "ERROR: ValidateDoubleText not valid"}));
}

TEST_F(XMLInfoTest, CheckedConversionsSaturateOrFallBackAndNameTheKey) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double value;
    int asInt;
    double inRange;  // held to [-10, 10], NaN falling back to 3
    bool warns;
  } cases[] = {
      {12.9, 12, 10.0, false},  // in int's range, outside [-10, 10]: only the range warns
      {-7.9, -7, -7.9, false},
      {1e30, std::numeric_limits<int>::max(), 10.0, true},
      {-1e30, std::numeric_limits<int>::min(), -10.0, true},
      {inf, std::numeric_limits<int>::max(), 10.0, true},
      {-inf, std::numeric_limits<int>::min(), -10.0, true},
      {nan, 5, 3.0, true},
      {2147483647.0, std::numeric_limits<int>::max(), 10.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Clears lines left from the previous case, so the count below belongs to CheckedToInt alone.
    TakeLines();
    // CheckedToInt truncates toward zero, saturates at int's limits and returns the fallback 5 for
    // NaN. Only the saturating and NaN cases warn; 2147483647.0 fits exactly and stays silent.
    EXPECT_EQ(CheckedToInt(c.value, "display/key", 5), c.asInt);
    const Lines lines = TakeLines();
    EXPECT_EQ(lines.size(), c.warns ? 1u : 0u);
    if (c.warns) {
      // The warning puts the key after a colon and before an opening parenthesis.
      EXPECT_NE(lines.front().find(": display/key ("), std::string::npos) << lines.front();
    }
    EXPECT_EQ(CheckedInRange(c.value, -10.0, 10.0, 3.0, "display/key"), c.inRange);
    // CheckedInRange warns once for each value outside the range. NaN fails both comparisons here,
    // so it too expects one line.
    EXPECT_EQ(TakeLines().size(), c.value >= -10.0 && c.value <= 10.0 ? 0u : 1u);
  }
  // The 64-bit form saturates the same way, falls back on NaN, and keeps -5e12, which is far past
  // int's range.
  EXPECT_EQ(CheckedToInt64(1e30, "amt"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(CheckedToInt64(nan, "amt", 4), 4);
  EXPECT_EQ(CheckedToInt64(-5e12, "amt"), -5000000000000LL);
}

TEST(ObjInfoArchive, SavesPatchIdAmountProbabilityConditionAndLoadsBack) {
  ObjInfo saved(7);
  saved.a_amount = -12;
  saved.a_probability = 0.5f;
  saved.a_cond = 2.5;
  std::ostringstream out;
  {
    // The archive sits in its own scope so that it is destroyed, finishing its output, before the
    // string is read. no_header leaves out the archive's signature line.
    boost::archive::text_oarchive archive(out, boost::archive::no_header);
    archive << saved;
  }
  // Class information ("0 0") first, then "patch", id, amount, probability, condition.
  EXPECT_EQ(out.str(), "0 0 0 7 -12 5.000000000e-01 2.50000000000000000e+00\n");
  ObjInfo loaded;
  std::istringstream in(out.str());
  {
    boost::archive::text_iarchive archive(in, boost::archive::no_header);
    archive >> loaded;
  }
  // Loading the same text restores every saved field, so the two compare equal.
  EXPECT_EQ(loaded, saved);
}

}  // namespace
