/*
 * Turns a failure's cause into the Japanese reason and advice the user reads, both taken from one
 * row of a shared table. A cause without a row falls back on whether the error failed at all, so
 * success gives empty texts.
 */
#include "platform/SystemError.h"

namespace kavrel::platform {

namespace {

struct Words {
    Cause cause;
    const char16_t *reason;
    const char16_t *advice;
};

// Also the advice for a failure that has no row in the table.
const char16_t kRetry[] = u"原因を取り除いてから、もう一度保存して下さい。";
const char16_t kMakeRoom[] = u"不要なファイルを削除して空きを作ってから、もう一度保存して下さい。";
const char16_t kAskAdmin[] = u"フォルダーとファイルの権限を確かめるか、管理者に相談して下さい。";
const char16_t kCloseOthers[] = u"ほかのプログラムを閉じてから、もう一度保存して下さい。";

// The first row with a cause wins, so a second one for the same cause would never be read.
constexpr Words kWords[] = {
    {Cause::DiskFull, u"ディスクの空き容量が足りません（容量不足）", kMakeRoom},
    {Cause::QuotaFull, u"使えるディスクの容量の上限を超えました（容量不足）", kMakeRoom},
    {Cause::FileTooBig, u"ファイルが大きすぎます", kRetry},
    {Cause::NoPermission, u"書き込みの権限がありません", kAskAdmin},
    {Cause::ReadOnlyDisk, u"読み取り専用のディスクです（書き込みの権限がありません）",
     u"書き込めるディスクにしてから、もう一度保存して下さい。"},
    {Cause::InputOutput, u"ディスクの読み書きに失敗しました（入出力エラー）",
     u"ディスクやネットワークのつながりを確かめてから、もう一度保存して下さい。"},
    {Cause::NoFolder, u"保存先のフォルダーが見つかりません", u"フォルダーがあるか確かめてから、もう一度保存して下さい。"},
    {Cause::FileInPath, u"場所の途中に、フォルダーではなくファイルがあります", kRetry},
    {Cause::IsFolder, u"同じ名前のフォルダーがあります", u"そのフォルダーの名前を変えてから、もう一度保存して下さい。"},
    {Cause::NameTooLong, u"ファイルの名前が長すぎます", u"短い名前で保存して下さい。"},
    {Cause::TooManyOpen, u"開いているファイルが多すぎます", kCloseOthers},
    {Cause::InUse, u"ファイルがほかのプログラムに使われています", kCloseOthers},
    {Cause::OtherDisk, u"ファイルを別のディスクへ移せません", kRetry},
    {Cause::LinkLoop, u"リンクがたどれません（リンクが多すぎます）", kRetry},
    {Cause::NotSupported, u"このディスクではその書き込み方ができません", kRetry},
    {Cause::NoMemory, u"メモリーが足りません", kCloseOthers},
    {Cause::Stopped, u"書き込みが途中で止まりました", kRetry},
};

const Words *wordsOf(Cause cause)
{
    for (const Words &w : kWords)
        if (w.cause == cause)
            return &w;
    // None and Other have no row; the callers tell them apart with failed().
    return nullptr;
}

} // namespace

QString reasonOf(const SystemError &error)
{
    if (const Words *w = wordsOf(error.cause))
        return QString::fromUtf16(w->reason);
    // Other with code 5 ends in "（エラー番号 5）"; Stopped with code 0 has its row and shows no number.
    return error.failed() ? QStringLiteral("システムのエラーです（エラー番号 %1）").arg(error.code) : QString();
}

QString adviceOf(const SystemError &error)
{
    if (const Words *w = wordsOf(error.cause))
        return QString::fromUtf16(w->advice);
    return error.failed() ? QString::fromUtf16(kRetry) : QString();
}

} // namespace kavrel::platform
