#pragma once
// Numbers and names of JSON-RPC 2.0 and the Language Server Protocol 3.17
// that the server uses.

namespace vrtool::lsp::protocol {

// JSON-RPC error codes.
inline constexpr int kParseError = -32700;
inline constexpr int kInvalidRequest = -32600;
inline constexpr int kMethodNotFound = -32601;
inline constexpr int kInvalidParams = -32602;
inline constexpr int kInternalError = -32603;
inline constexpr int kServerNotInitialized = -32002;

// window/logMessage types.
inline constexpr int kLogError = 1;
inline constexpr int kLogWarning = 2;
inline constexpr int kLogInfo = 3;

// DiagnosticSeverity.
inline constexpr int kSeverityError = 1;
inline constexpr int kSeverityWarning = 2;
inline constexpr int kSeverityInformation = 3;

// TextDocumentSyncKind.Full.
inline constexpr int kSyncFull = 1;

// SymbolKind.Function: a section is the nearest thing.
inline constexpr int kSymbolFunction = 12;

// CompletionItemKind.
inline constexpr int kItemKeyword = 14;
inline constexpr int kItemFile = 17;
inline constexpr int kItemReference = 18;

}  // namespace vrtool::lsp::protocol
