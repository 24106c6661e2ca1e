/*
 * Reads a PO file through libgettextpo and copies what it holds into plain structs with UTF-8
 * texts. ReadPoFile checks the path and size, then takes a lock, since the library's callbacks
 * reach the running read through the global `current`. The callbacks turn errors into PoProblem
 * records, and a fatal one jumps back out of the library. After a read without errors the header
 * and the messages are copied, and MakeUtf8 checks or converts the texts last, because the charset
 * is known only from the header.
 */
#include "engine/translation/po_file.h"

#include "common/platform/case_fold.h"

#include <gettext-po.h>
#include <iconv.h>
#include <strings.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace vr::tr {

namespace {

// libgettextpo keeps its error handler in globals: one reader at a time.
std::mutex readLock;

// Where the error callbacks put what they are told, for the read running.
struct ReadState {
    std::vector<PoProblem>* Problems = nullptr;
    std::string File;
    // Set by anything worse than a warning; ReadPoFile then returns nothing even if the library
    // handed back a file.
    bool Failed = false;
    std::jmp_buf Fatal;
};
// Set only while ReadPoFile holds readLock. It points to a local of that call, so it is cleared
// once the library is done.
ReadState* current = nullptr;

void Record(int severity, const char* filename, std::size_t lineno, const char* text) {
    {
        PoProblem problem;
        problem.File = current->File;
        // libgettextpo passes (size_t)-1 for a problem without a line number; Line then stays 0.
        if (filename != nullptr && lineno != static_cast<std::size_t>(-1)) problem.Line = lineno;
        problem.Text = text != nullptr ? text : "";
        while (!problem.Text.empty() && problem.Text.back() == '\n') problem.Text.pop_back();
        problem.Warning = severity == PO_SEVERITY_WARNING;
        current->Problems->push_back(std::move(problem));
    }
    if (severity != PO_SEVERITY_WARNING) current->Failed = true;
}

// A fatal error must not return to libgettextpo: it goes back to the
// setjmp in ReadPoFile. No object with a destructor is alive in these
// frames when it does.
void OnError(int severity, po_message_t, const char* filename, std::size_t lineno, std::size_t, int, const char* text) {
    Record(severity, filename, lineno, text);
    if (severity == PO_SEVERITY_FATAL_ERROR) std::longjmp(current->Fatal, 1);
}

// For problems that concern two places, such as a message defined twice: each place becomes a
// PoProblem of its own, and the jump waits until both are recorded.
void OnError2(int severity, po_message_t, const char* filename1, std::size_t lineno1, std::size_t, int,
              const char* text1, po_message_t, const char* filename2, std::size_t lineno2, std::size_t, int,
              const char* text2) {
    Record(severity, filename1, lineno1, text1);
    Record(severity, filename2, lineno2, text2);
    if (severity == PO_SEVERITY_FATAL_ERROR) std::longjmp(current->Fatal, 1);
}

constexpr po_xerror_handler kHandler = {OnError, OnError2};

struct FileFree {
    void operator()(po_file_t file) const { po_file_free(file); }
};
struct IteratorFree {
    void operator()(po_message_iterator_t it) const { po_message_iterator_free(it); }
};

// A header field; empty when absent.
std::string HeaderField(const char* header, const char* field) {
    if (header == nullptr) return {};
    char* value = po_header_field(header, field);
    if (value == nullptr) return {};
    // po_header_field returns an allocated string that the caller must free, so it is copied
    // first.
    std::string text(value);
    std::free(value);
    return text;
}

// The charset a Content-Type names; empty for none or gettext's placeholder.
std::string CharsetOf(const std::string& contentType) {
    // In "text/plain; charset=EUC-JP" the match is at 12, so the name starts at 12 + 8 = 20 and
    // runs to the next blank, tab or semicolon, or to the end.
    const std::size_t at = contentType.find("charset=");
    if (at == std::string::npos) return {};
    std::string name = contentType.substr(at + 8);
    const std::size_t end = name.find_first_of(" \t;");
    if (end != std::string::npos) name.resize(end);
    if (name == "CHARSET") return {};
    return name;
}

bool IsUtf8Name(const std::string& name) {
    return strcasecmp(name.c_str(), "UTF-8") == 0 || strcasecmp(name.c_str(), "UTF8") == 0;
}

// Converts texts of one charset to UTF-8 with iconv.
class ToUtf8 {
public:
    explicit ToUtf8(const std::string& charset) : cd_(iconv_open("UTF-8", charset.c_str())) {}
    ~ToUtf8() {
        if (Usable()) iconv_close(cd_);
    }
    ToUtf8(const ToUtf8&) = delete;
    ToUtf8& operator=(const ToUtf8&) = delete;
    // iconv_open returns (iconv_t)-1 for a charset it does not know; Convert must not be called
    // then.
    bool Usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    bool Convert(std::string& text) {
        // Puts the descriptor back to its initial shift state, so that nothing of the text
        // converted before carries over into this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // Four bytes of output per input byte plus a reserve: a 10-byte text gets 48 bytes. If
        // that were too small, iconv would fail and so would Convert.
        std::string out(text.size() * 4 + 8, '\0');
        char* in = text.data();
        std::size_t inLeft = text.size();
        char* to = out.data();
        std::size_t outLeft = out.size();
        if (iconv(cd_, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1)) return false;
        // A call without input writes out what a stateful charset still holds back; outLeft then
        // tells how much of the buffer is unused.
        if (iconv(cd_, nullptr, nullptr, &to, &outLeft) == static_cast<std::size_t>(-1)) return false;
        out.resize(out.size() - outLeft);
        text = std::move(out);
        return true;
    }

private:
    iconv_t cd_;
};

void Problem(std::vector<PoProblem>& problems, const std::string& file, std::string text) {
    problems.push_back({file, 0, std::move(text), false});
}

// Every text of `file` in UTF-8: converted from `charset`, or checked.
bool MakeUtf8(PoFile& file, const std::string& shown, std::vector<PoProblem>& problems) {
    // Stops at the first text that fails. Texts before it may be converted already, so a file for
    // which MakeUtf8 returns false must be dropped, as ReadPoFile does.
    auto each = [&file](auto&& step) {
        for (PoEntry& entry : file.Entries) {
            if (!step(entry.Context) || !step(entry.Id) || !step(entry.Text)) return false;
        }
        return step(file.Language);
    };
    if (file.Charset.empty() || IsUtf8Name(file.Charset)) {
        if (each([](std::string& text) { return utf8::IsValid(text); })) return true;
        Problem(problems, shown,
                file.Charset.empty()
                    ? "the header names no charset and the texts are not UTF-8: name the file's charset in "
                      "\"Content-Type: text/plain; charset=...\""
                    : "the header says UTF-8, but the texts are not valid UTF-8");
        return false;
    }
    ToUtf8 converter(file.Charset);
    if (!converter.Usable()) {
        Problem(problems, shown, "unknown charset \"" + file.Charset + "\" in the header");
        return false;
    }
    if (each([&converter](std::string& text) { return converter.Convert(text); })) return true;
    Problem(problems, shown, "a text is not valid " + file.Charset + ", the charset the header names");
    return false;
}

}  // namespace

std::string Describe(const PoProblem& problem) {
    std::string where = problem.File;
    if (problem.Line > 0) where += ":" + std::to_string(problem.Line);
    return where + ": " + (problem.Warning ? "warning: " : "") + problem.Text;
}

std::optional<PoFile> ReadPoFile(const std::filesystem::path& path, std::vector<PoProblem>& problems) {
    const std::string shown = path.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Problem(problems, shown, "no such file");
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxPoBytes) {
        Problem(problems, shown,
                "the file is larger than " + std::to_string(kMaxPoBytes / (1024 * 1024)) + " MiB and is not read");
        return std::nullopt;
    }

    const std::lock_guard<std::mutex> guard(readLock);
    ReadState state;
    state.Problems = &problems;
    state.File = shown;
    current = &state;
    // Declared before the setjmp so that a fatal error finds it set.
    po_file_t raw = nullptr;
    // setjmp returns 0 the first time; a fatal error in po_file_read comes back here with 1 and
    // takes the other branch.
    if (setjmp(state.Fatal) == 0) {
        raw = po_file_read(shown.c_str(), &kHandler);
    } else {
        raw = nullptr;  // libgettextpo's half-read file is lost: it cannot be freed safely
    }
    current = nullptr;
    std::unique_ptr<po_file, FileFree> file(raw);
    if (!file) {
        // No file and no recorded error means that po_file_read could not open it, and errno says
        // why.
        if (!state.Failed) Problem(problems, shown, std::string("cannot open the file: ") + std::strerror(errno));
        return std::nullopt;
    }
    // Errors that are not fatal can still yield a file; it is refused here and freed by the
    // unique_ptr.
    if (state.Failed) return std::nullopt;

    PoFile result;
    const char* header = po_file_domain_header(file.get(), nullptr);
    result.Language = HeaderField(header, "Language");
    result.Charset = CharsetOf(HeaderField(header, "Content-Type"));
    std::unique_ptr<struct po_message_iterator, IteratorFree> it(po_message_iterator(file.get(), nullptr));
    for (po_message_t message; (message = po_next_message(it.get())) != nullptr;) {
        const char* id = po_message_msgid(message);
        const char* context = po_message_msgctxt(message);
        // An empty msgid with a context is an ordinary entry, so both are tested.
        if (id[0] == '\0' && context == nullptr) {  // the header
            result.HeaderAt = static_cast<std::ptrdiff_t>(result.Entries.size());
            continue;
        }
        PoEntry entry;
        if (context != nullptr) entry.Context = context;
        entry.Id = id;
        entry.Plural = po_message_msgid_plural(message) != nullptr;
        const char* text = entry.Plural ? po_message_msgstr_plural(message, 0) : po_message_msgstr(message);
        if (text != nullptr) entry.Text = text;
        entry.Fuzzy = po_message_is_fuzzy(message) != 0;
        entry.Obsolete = po_message_is_obsolete(message) != 0;
        // The places are not counted beforehand; a null marks the end.
        for (int i = 0;; ++i) {
            po_filepos_t place = po_message_filepos(message, i);
            if (place == nullptr) break;
            entry.References.push_back({po_filepos_file(place), po_filepos_start_line(place)});
        }
        result.Entries.push_back(std::move(entry));
    }
    if (!MakeUtf8(result, shown, problems)) return std::nullopt;
    return result;
}

}  // namespace vr::tr
