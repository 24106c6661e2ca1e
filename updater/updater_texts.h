#pragma once
// The updater's fixed names and texts (UTF-8; message boxes take them as
// Shift_JIS through sjis::FromUtf8).

namespace vr::updater {

// The single-instance lock ("named mutex").
inline constexpr const char* kInstanceName = "TOLMARUPD";
// The application title; its last character is U+2015, unlike the dialog caption.
inline constexpr const char* kAppTitle = "アップデータ―";

// The buffer the installation folder is read into (255 bytes and a zero).
inline constexpr unsigned kAppPathBufferSize = 256;

// Folders of the update medium and of the installation.
inline constexpr const char* kScenarioFolder = "\\SCN";
inline constexpr const char* kDataName = "DATA";
inline constexpr const char* kScenarioName = "SCN";
// The tag of Wendrup's scratch files (atomic_file.h): ".NAME.wendrup-XXXXXX".
inline constexpr const char* kScratchTag = "wendrup-";

inline constexpr const char* kShortcutFolder = "Orvendal";  // created in the menu folder when missing
inline constexpr const char* kShortcutFile = "\\Orvendal\\ReadMe2.LNK";
inline constexpr const char* kReadMeFile = "\\ReadMe2.txt";
inline constexpr const char* kReadMeProgram = "notepad.exe";
inline constexpr int kShowNormal = 1;

// The dialog.
inline constexpr const char* kDialogCaption = "アップデーター";
inline constexpr const char* kInstallMessage = "これより、Orvendalのアップデートを行います。";
inline constexpr const char* kOkCaption = "OK";
inline constexpr const char* kCancelCaption = "キャンセル";

// The progress window.
inline constexpr const char* kInfoCaption = "アップデート情報";
inline constexpr const char* kInitialCopyMessage = "変更されたファイルをコピーしています...";
inline constexpr const char* kStopCaption = "中止";

// Messages.
inline constexpr const char* kNotInstalled = "最初に、SETUPを使ってアプリケーションのインストールを行ってください。";
inline constexpr const char* kCopyingData = "アップデートデータをコピー中...";
inline constexpr const char* kCopyingScenario = "シナリオデータをコピー中...";
inline constexpr const char* kNoShortcut = "ショートカットを作成できませんでした";
inline constexpr const char* kUpdated = "アップデートが完了しました。";
inline constexpr const char* kNotCopied = "次のファイルをコピーできませんでした。";
inline constexpr const char* kMoreNotCopied = "ほか %1 件";
inline constexpr const char* kStopped = "アップデートを中止しました。";
inline constexpr const char* kNoUpdate = "アップデートのデータが見つかりませんでした。";
inline constexpr const char* kSkipped = "次のファイルは通常のファイルではないため、コピーしませんでした。";
inline constexpr const char* kNoDisplay =
    "wendrup: no display: DISPLAY and WAYLAND_DISPLAY are not set (to update without questions, use --yes)";

}  // namespace vr::updater
