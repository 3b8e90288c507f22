// The process-wide message-box sink and its helpers.
#include <gtest/gtest.h>

#include "platform/core/message_box.h"

namespace {

TEST(MessageBoxSink, SinksStackAndRestore) {
  std::vector<std::u16string> outer, inner;
  // SetMessageBoxSink hands back the sink that was in place. It is kept in before so that the
  // process-wide setting can be put back at the end.
  MessageBoxSink before = SetMessageBoxSink([&](HWND, std::u16string_view text, std::u16string_view, UINT) {
    outer.emplace_back(text);
    return IDOK;
  });
  {
    ScopedMessageBoxSink scoped([&](HWND, std::u16string_view text, std::u16string_view caption, UINT type) {
      inner.push_back(std::u16string(caption) + u":" + std::u16string(text));
      // The answer depends on the type, so the two calls below also show that the flags reach the
      // sink: MB_YESNO gives IDNO, MB_OKCANCEL gives IDCANCEL.
      return type == MB_YESNO ? IDNO : IDCANCEL;
    });
    EXPECT_EQ(MessageBox(nullptr, u"one", u"Cap", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(nullptr, u"two", u"Cap", MB_OKCANCEL), IDCANCEL);
  }
  // The scoped sink ended with its block, so this box must land in outer and get IDOK from the
  // first lambda.
  EXPECT_EQ(MessageBox(nullptr, u"three", u"Cap", MB_OK), IDOK);
  EXPECT_EQ(inner, (std::vector<std::u16string>{u"Cap:one", u"Cap:two"}));
  EXPECT_EQ(outer, std::vector<std::u16string>{u"three"});
  // The lambda holds a reference to outer, so it must not stay installed once this test returns.
  MessageBoxSink mine = SetMessageBoxSink(std::move(before));
  EXPECT_TRUE(bool(mine));
}

TEST(MessageBoxSink, RecorderKeepsEverythingAndAnswers) {
  MessageBoxRecorder boxes;
  auto* owner = reinterpret_cast<HWND>(std::uintptr_t(0x1234));
  EXPECT_EQ(MessageBox(owner, u"Text", u"Caption", MB_OK | MB_ICONERROR), IDOK);
  // The first box was answered before this assignment, which shows that IDOK is the recorder's
  // answer until a test sets another.
  boxes.m_nAnswer = IDRETRY;
  EXPECT_EQ(MessageBox(nullptr, u"Again", u"C", MB_RETRYCANCEL), IDRETRY);
  ASSERT_EQ(boxes.m_entries.size(), 2u);
  EXPECT_EQ(boxes.m_entries[0].owner, owner);
  EXPECT_EQ(boxes.m_entries[0].text, u"Text");
  EXPECT_EQ(boxes.m_entries[0].caption, u"Caption");
  EXPECT_EQ(boxes.m_entries[0].type, MB_OK | MB_ICONERROR);
}

TEST(MessageBoxSink, DefaultAnswersFollowTheDefaultButton) {
  const std::pair<UINT, int> cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
      {MB_RETRYCANCEL, IDRETRY},
  };
  for (auto [type, answer] : cases) EXPECT_EQ(DefaultMessageBoxAnswer(type), answer) << type;
}

TEST(MessageBoxSink, WithoutASinkPrintsToStderr) {
  // An empty function leaves no sink. The one it replaces is kept and restored below, since the
  // sink outlives the test.
  MessageBoxSink previous = SetMessageBoxSink({});
  testing::internal::CaptureStderr();
  // Nobody can press a button here, so the result is that of the default one: MB_DEFBUTTON2 of Yes
  // and No is IDNO.
  EXPECT_EQ(MessageBox(nullptr, u"Unknown file format", u"Can't load file", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't load file: Unknown file format\n");
  SetMessageBoxSink(std::move(previous));
}

}  // namespace
