#include "tunneld/engine/nft_ruleset.h"

#include <nftables/libnftables.h>

#include <QJsonDocument>

#include <dlfcn.h>

#include <memory>
#include <type_traits>

namespace corvanta {
namespace {

// libnftables and what it brings (libnftnl, libmnl, libjansson, libxtables,
// libgmp: about 0.6 MB resident) are loaded the first time a ruleset is
// applied. Only the tunnel's own process does that: the service, or a client
// run as root; a window run by a user never does.
struct NftLibrary {
    decltype(&nft_ctx_new) ctxNew = nullptr;
    decltype(&nft_ctx_free) ctxFree = nullptr;
    decltype(&nft_ctx_output_set_flags) setOutputFlags = nullptr;
    decltype(&nft_ctx_buffer_output) bufferOutput = nullptr;
    decltype(&nft_ctx_buffer_error) bufferError = nullptr;
    decltype(&nft_run_cmd_from_buffer) runFromBuffer = nullptr;
    decltype(&nft_ctx_get_error_buffer) errorBuffer = nullptr;
    QString problem;

    NftLibrary() {
        // Kept for the life of the process; never closed.
        void *handle = dlopen("libnftables.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            problem = QStringLiteral("libnftables could not be loaded: ") + QString::fromLocal8Bit(dlerror());
            return;
        }
        const auto resolve = [&](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            if (!function && problem.isEmpty())
                problem = QStringLiteral("libnftables lacks ") + QLatin1String(name);
        };
        resolve(ctxNew, "nft_ctx_new");
        resolve(ctxFree, "nft_ctx_free");
        resolve(setOutputFlags, "nft_ctx_output_set_flags");
        resolve(bufferOutput, "nft_ctx_buffer_output");
        resolve(bufferError, "nft_ctx_buffer_error");
        resolve(runFromBuffer, "nft_run_cmd_from_buffer");
        resolve(errorBuffer, "nft_ctx_get_error_buffer");
    }
};

const NftLibrary &nftLibrary() {
    static const NftLibrary library;
    return library;
}

} // namespace

QString applyNftCommands(const QJsonObject &commands) {
    const NftLibrary &nft = nftLibrary();
    if (!nft.problem.isEmpty())
        return nft.problem;
    const std::unique_ptr<nft_ctx, decltype(nft.ctxFree)> context(nft.ctxNew(NFT_CTX_DEFAULT), nft.ctxFree);
    if (!context)
        return QStringLiteral("libnftables could not be set up");
    // Messages are kept for the error text instead of going to the terminal.
    nft.bufferOutput(context.get());
    nft.bufferError(context.get());
    // With JSON output set, libnftables reads its input as JSON, and falls
    // back to rule text only where its JSON parser refuses the document
    // (an escaped NUL or a lone surrogate would do that). Plain printable
    // ASCII without escapes is what the firewall writes; anything else is
    // refused here, so that no value can ever be read as rule text.
    nft.setOutputFlags(context.get(), NFT_CTX_OUTPUT_JSON);
    const QByteArray text = QJsonDocument(commands).toJson(QJsonDocument::Compact);
    for (const char c : text) {
        if (c < 0x20 || c > 0x7e || c == '\\')
            return QStringLiteral("the nftables commands hold characters other than plain printable ones");
    }
    if (nft.runFromBuffer(context.get(), text.constData()) == 0)
        return QString();
    const QString error = QString::fromUtf8(nft.errorBuffer(context.get())).trimmed();
    return error.isEmpty() ? QStringLiteral("nftables refused the ruleset") : error;
}

} // namespace corvanta
