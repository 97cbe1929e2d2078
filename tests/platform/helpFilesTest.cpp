// The user guide as the build copies it beside the program: both pages are self-contained HTML
// in UTF-8 whose links all lead somewhere, and the two languages share one structure.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace {

const QDir helpFolder(QString(KORVEL_PROGRAM_DIR) + "/help");

// The first group of every match of pattern, in page order.
QStringList captures(const QString& page, const QString& pattern) {
  QStringList found;
  const QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption);
  for (const QRegularExpressionMatch& match : expression.globalMatch(page))
    found << match.captured(1);
  return found;
}

QStringList idsOf(const QString& page) { return captures(page, R"(\bid="([^"]*)\")"); }

// The page as text; fails the test when it is missing or not UTF-8.
QString readPage(const QString& name) {
  QFile file(helpFolder.filePath(name));
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
    return {};
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString page = utf8.decode(file.readAll());
  EXPECT_FALSE(utf8.hasError()) << name.toStdString() << " is not UTF-8";
  return page;
}

class helpFiles : public testing::TestWithParam<const char*> {};

TEST_P(helpFiles, AreSelfContainedPagesWhoseLinksAllLeadSomewhere) {
  const QString page = readPage(GetParam());
  ASSERT_FALSE(page.isEmpty());
  for (const char* required :
       {"<!DOCTYPE html>", "<html", "</html>", R"(<meta charset="utf-8">)", "<title>", "<nav>"})
    EXPECT_TRUE(page.contains(required, Qt::CaseInsensitive)) << "lacks " << required;
  for (const char* forbidden : {"<script", "javascript:", "://", "<iframe", "<object", "<embed"})
    EXPECT_FALSE(page.contains(forbidden, Qt::CaseInsensitive)) << "holds " << forbidden;

  // Every id is given once, and every link names an anchor of the page or a file beside it.
  const QStringList ids = idsOf(page);
  EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << "an id is repeated";
  for (const QString& target : captures(page, R"(\bhref="([^"]*)\")")) {
    if (target.startsWith('#'))
      EXPECT_TRUE(ids.contains(target.mid(1))) << "no anchor for " << target.toStdString();
    else
      EXPECT_TRUE(helpFolder.exists(target)) << "no file for " << target.toStdString();
  }
  EXPECT_GT(captures(page, R"(\bhref="#([^"]*)\")").size(), 15) << "no table of contents";
}

INSTANTIATE_TEST_SUITE_P(beside, helpFiles, testing::Values("help.htm", "help.en.htm"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return QString(info.param).remove('.').toStdString();
                         });

// The Russian guide and its English twin have the same sections under the same anchors.
TEST(helpFilesPair, ShareTheirStructure) {
  EXPECT_EQ(idsOf(readPage("help.htm")), idsOf(readPage("help.en.htm")));
}

} // namespace
