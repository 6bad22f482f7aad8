/*
 * Runs a ruleset through a libnftables context that lives for one call, and reports failure as
 * text.
 */
#include "platform/linux/nft_ruleset.h"

#include <nftables/libnftables.h>

#include <memory>

namespace corvanta {

QString applyNftRuleset(const QString &ruleset) {
    const std::unique_ptr<nft_ctx, decltype(&nft_ctx_free)> context(nft_ctx_new(NFT_CTX_DEFAULT), &nft_ctx_free);
    if (!context)
        return QStringLiteral("libnftables could not be set up");
    // Messages are kept for the error text instead of going to the terminal.
    nft_ctx_buffer_output(context.get());
    nft_ctx_buffer_error(context.get());
    const QByteArray text = ruleset.toUtf8();
    if (nft_run_cmd_from_buffer(context.get(), text.constData()) == 0)
        return QString();
    // The buffer belongs to the context, so its text is copied before the return frees both.
    const QString error = QString::fromUtf8(nft_ctx_get_error_buffer(context.get())).trimmed();
    // An empty string would read as success, so a refusal without a message gets a fixed text.
    return error.isEmpty() ? QStringLiteral("nftables refused the ruleset") : error;
}

} // namespace corvanta
