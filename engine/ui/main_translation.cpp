// Translations: the PO file chosen (the 言語 menu, --lang, the kept
// choice), and the message, speaker, choices, click-point names and title
// shown in it. Only what is drawn changes: the interpreter's messages,
// captions and names stay as written, so scripts, flags and saves never
// see a translation, and with none chosen nothing here runs.

#include "common/platform/path_resolver.h"
#include "common/platform/sjis.h"
#include "common/system/debug_log.h"
#include "engine/persist/save_folder.h"
#include "engine/render/font_faces.h"
#include "engine/translation/message_lookup.h"
#include "engine/ui/TFormMain.h"
#include "engine/ui/TFormSysSelect.h"
#include "engine/ui/own_settings.h"
#include "engine/ui/panel_text.h"
#include "engine/ui/text_reveal.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>

#include <iostream>
#include <strings.h>

namespace vr::ui {

namespace {

constexpr const char* kNoSpeaker = "non";
constexpr const char* kLanguageSetting = "Language";
constexpr const char* kOriginalCaption = "原文（翻訳なし）";

// The comparison ignores ASCII case, so a message headed NON or Non is also drawn without a
// speaker's name.
bool IsNoSpeaker(const std::string& sjis) { return strcasecmp(sjis.c_str(), kNoSpeaker) == 0; }

}  // namespace

std::vector<tr::TranslationFile> TFormMain::Translations() const {
    const auto game = Paths().Resolve(System.GetPathName());
    // Without a configuration there is no AppName to name the save folder, so the data folder
    // stays an empty path. A game folder that does not resolve is passed on as an empty path too.
    const std::filesystem::path dataDir =
        configMissing_ ? std::filesystem::path() : persist::SaveFolder(Script.GameConfig.AppName);
    return tr::ListTranslations(game.value_or(std::filesystem::path()), dataDir);
}

// The old catalog is dropped first, so a missing or unusable file leaves the game untranslated
// instead of in the previous language. An empty code asks for that state and counts as success;
// false means the named translation could not be loaded.
bool TFormMain::UseTranslation(const std::string& code) {
    translation_.reset();
    translationCode_.clear();
    bool used = code.empty();
    if (!code.empty()) {
        const auto game = Paths().Resolve(System.GetPathName());
        const std::filesystem::path dataDir =
            configMissing_ ? std::filesystem::path() : persist::SaveFolder(Script.GameConfig.AppName);
        const auto file = tr::FindTranslation(game.value_or(std::filesystem::path()), dataDir, code);
        std::vector<tr::PoProblem> problems;
        if (!file) {
            problems.push_back({code, 0,
                                "no translation \"" + code + "\" (translations/" + code +
                                    ".po in the game's "
                                    "folder or its data folder)",
                                false});
        } else if (std::optional<tr::Catalog> catalog = tr::Catalog::Load(*file, problems)) {
            // Catalog and code are set together, so the code is non-empty only while a catalog is
            // loaded. The check marks in the menus and the kept setting rely on this.
            translation_ = std::move(*catalog);
            translationCode_ = code;
            used = true;
        }
        for (const tr::PoProblem& problem : problems) {
            const std::string line = tr::Describe(problem);
            if (options_.Report) {
                Report(line);
            } else {
                std::cerr << line << std::endl;
            }
            if (debuglog::On()) debuglog::Write(line);
        }
        if (!used) {
            const std::string line = "the game is shown untranslated";
            if (options_.Report) Report(line);
            else std::cerr << line << std::endl;
            if (debuglog::On()) debuglog::Write(line);
        }
    }
    // Title and menus read translation_ and translationCode_, so they are renewed only once the
    // outcome is settled, a failed load included.
    ShowTitle();
    FillLanguageMenus();
    // A message or choices on screen are shown again in the new language.
    if (shown_) {
        if (MsgWindow.FTextShown && Script.WaitForClick) {
            MsgWindow.FTextShown = false;
            // The message is fitted afresh from the lines as written, since text already
            // translated would not be found in another catalog. With no translation chosen there
            // is nothing to fit and only the refresh below runs.
            if (translation_) TranslateShownMessage(writtenMessage_);
            MsgWindow.FTextShown = true;
        }
        RefreshScreen();
    }
    return used;
}

void TFormMain::ChooseTranslation(const std::string& code) {
    UseTranslation(code);
    // The code in use is kept, not the one asked for: if "de" fails to load, an empty string is
    // stored and the next start is untranslated.
    if (!configMissing_) WriteOwnString(OwnGameKey(Script.GameConfig.AppName), kLanguageSetting, translationCode_);
}

void TFormMain::StartTranslation() {
    std::string code;
    // A language given as an option wins over the kept choice even when it is empty, which then
    // means the original text. It goes straight to UseTranslation, so it is not written to the
    // settings.
    if (options_.Language) {
        code = *options_.Language;
    } else if (!configMissing_) {
        code = ReadOwnString(OwnGameKey(Script.GameConfig.AppName), kLanguageSetting).value_or("");
    }
    if (!code.empty()) {
        UseTranslation(code);
    } else {
        // UseTranslation fills the menus itself; without a code that has to happen here.
        FillLanguageMenus();
    }
}

void TFormMain::ShowTitle() {
    if (Script.GameConfig.AppName.empty()) return;
    const QString title = Shown(Script.GameConfig.AppName);
    QGuiApplication::setApplicationDisplayName(title);
    setWindowTitle(title);
}

QString TFormMain::Shown(const std::string& sjis) const {
    if (!translation_) return sjis::ToQString(sjis);
    return QString::fromStdString(tr::TranslateText(*translation_, sjis));
}

// Needs a loaded catalog, as translation_ is dereferenced without a check. Entry 0 of written is
// the speaker and the text starts at 1: "non", "A", "B", "", "C" gives no speaker and the lines A
// and B. The fitted result stays in shownMessage_ for DrawTranslatedMessage, so drawing does not
// fit it again.
void TFormMain::TranslateShownMessage(const StringList& written) {
    // The lines as written, up to the first empty one: what the player shows.
    std::vector<std::string> text;
    for (std::size_t i = 1; i < written.size() && !written[i].empty(); ++i) text.push_back(written[i]);
    TranslatedMessage& m = translatedMessage_;
    // Cleared first, or a message without a speaker would keep the name of the one before.
    m = TranslatedMessage{};
    if (!written.empty() && !IsNoSpeaker(written[0])) m.Speaker = Shown(written[0]);
    for (const std::string& line : tr::TranslateMessage(*translation_, text).Lines) {
        m.Paragraphs << QString::fromStdString(line);
    }
    const QString language = QString::fromStdString(translation_->Language());
    bool cut = false;
    shownMessage_ = windowMode_ ? FitWindowMessage(m, language, cut)
                                : FitBandMessage(Script.Sprite, ScreenBitmap.width(), m, language, cut);
    if (cut && debuglog::On()) {
        debuglog::Write("the translation is cut to fit: " + m.Paragraphs.join('\n').toStdString());
    }
}

void TFormMain::DrawTranslatedMessage() {
    // Only this copy is shortened, so the whole fitted text is still there for the next reveal
    // step.
    ShownLines drawn = shownMessage_;
    // While the text speed reveals it, the first characters only.
    if (comfort_.Revealing) {
        std::size_t left = comfort_.RevealShown;
        for (qsizetype i = 1; i < drawn.Lines.size(); ++i) {
            const auto length = static_cast<std::size_t>(drawn.Lines[i].size());
            drawn.Lines[i].truncate(static_cast<qsizetype>(std::min(left, length)));
            left -= std::min(left, length);
        }
    }
    if (windowMode_) {
        MsgWindow.ShowShownText(drawn.Lines, WindowFonts(drawn));
    } else {
        if (MsgWindow.isVisible()) MsgWindow.Close();
        DrawShownBand(Script.Sprite, kMessageRecord, -1, ChoiceTop, drawn, presenter_.get(), ScreenBitmap, MsgBitmap);
    }
}

// Needs a loaded catalog, like TranslateShownMessage. The captions keep their order, so an index
// means the same choice in either language.
void TFormMain::ShowTranslatedChoices(const StringList& captions) {
    QStringList shown;
    for (const std::string& caption : captions) shown << Shown(caption);
    const QString language = QString::fromStdString(translation_->Language());
    bool cut = false;
    if (windowMode_) {
        const ShownLines fitted = FitWindowChoices(shown, language, cut);
        MsgWindow.ShowShownText(fitted.Lines, WindowFonts(fitted));
    } else {
        // The cursor counts choices while drawing wants a text record: cursor 2 becomes 5 + 2 = 7,
        // and a negative cursor becomes -1, no highlight.
        const std::int32_t highlighted = ChoiceCursor >= 0 ? kChoiceRecord + ChoiceCursor : -1;
        const ShownLines fitted = FitBandChoices(Script.Sprite, ScreenBitmap.width(), shown, language, cut);
        ChoiceLast = DrawShownBand(Script.Sprite, kChoiceRecord, highlighted, ChoiceTop, fitted, presenter_.get(),
                                   ScreenBitmap, MsgBitmap);
    }
}

// Asks for the list of files anew on each call and sets the marks from translationCode_, so it
// must run after that code has changed.
void TFormMain::FillLanguageMenus() {
    const std::vector<tr::TranslationFile> files = Translations();
    for (const bool popup : {false, true}) {
        QAction* submenu = EmptiedSubmenu(popup ? "pmnuLanguage" : "mnuLanguage");
        if (!submenu) continue;
        QMenu* menu = submenu->menu();
        // An action group is exclusive by default, so the items act as radio buttons, with one
        // group for each menu. The menu owns the group and the group owns its items.
        auto* group = new QActionGroup(menu);
        auto add = [&](const QString& caption, const std::string& code) {
            auto* item = new QAction(caption, group);
            item->setCheckable(true);
            item->setChecked(code == translationCode_);
            item->setObjectName(QStringLiteral("%1Language_%2")
                                    .arg(popup ? "pmnu" : "mnu")
                                    .arg(code.empty() ? QStringLiteral("original") : QString::fromStdString(code)));
            // The code is captured by value because the file list is gone by the time of a click.
            // The click leads back here through UseTranslation, which rebuilds both menus so that
            // their marks agree.
            connect(item, &QAction::triggered, this, [this, code] { ChooseTranslation(code); });
            menu->addAction(item);
            actions_.push_back(item);
        };
        add(QString::fromUtf8(kOriginalCaption), "");
        for (const tr::TranslationFile& file : files) {
            // Language "Deutsch" with code "de" reads "Deutsch (de)"; a language that equals its
            // code is shown once.
            add(QString::fromStdString(file.Language + (file.Language == file.Code ? "" : " (" + file.Code + ")")),
                file.Code);
        }
        // With no files the original is the only entry, so there is nothing to choose.
        submenu->setEnabled(!files.empty());
    }
}

}  // namespace vr::ui
