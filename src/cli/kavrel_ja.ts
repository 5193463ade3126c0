<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>この説明を表示して終了します。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>版数を表示して終了します。</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>余分な引数「%1」があります</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>詳しくは「%1 --help」を参照してください。</translation>
    </message>
</context>
<context>
    <name>Kavrel</name>
    <message>
        <source>Composes the quality label for bags of rice and prints it on A4 label sheets. It works on the data files of the current folder; kavrel-launch starts it in the user&apos;s own.
Exit status: 0 closed normally, 1 the program could not open (a data file that cannot be read, a working folder that cannot be made or is open in another copy; a message says which), 2 a wrong argument.</source>
        <translation>米袋の品質表示ラベルを作成し、A4 ラベルシートに印刷します。現在のフォルダーのデータファイルで動作します。kavrel-launch は利用者自身の作業フォルダーで起動します。
終了ステータス: 0 通常終了、1 起動できなかった（読めないデータファイル、作れない作業フォルダー、別に起動中のプログラムが使っている作業フォルダー。どれかはメッセージで表示）、2 引数の誤り。</translation>
    </message>
</context>
<context>
    <name>KavrelBatch</name>
    <message>
        <source>refused, nothing printed: 「%1」 %2</source>
        <translation>印刷を中止しました（何も印刷していません）: 「%1」 %2</translation>
    </message>
    <message>
        <source>cannot write the dump to standard output</source>
        <translation>描画内容を標準出力に書き出せません</translation>
    </message>
    <message>
        <source>nothing was drawn (no label place left for label count &quot;%1&quot;), so nothing was sent to %2</source>
        <translation>印刷枚数「%1」では印刷できる位置が残っていないため何も描かず、%2 には何も送っていません</translation>
    </message>
    <message>
        <source>The label and its print options.</source>
        <translation>ラベルと印刷の設定。</translation>
    </message>
    <message>
        <source>Print to the PDF file &lt;file&gt;.</source>
        <translation>PDF ファイル &lt;file&gt; に印刷します。</translation>
    </message>
    <message>
        <source>file</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Print on the printer queue &lt;name&gt;.</source>
        <translation>プリンター &lt;name&gt; に印刷します。</translation>
    </message>
    <message>
        <source>name</source>
        <translation>name</translation>
    </message>
    <message>
        <source>Write the drawing operations to standard output.</source>
        <translation>描画の命令を標準出力に書き出します。</translation>
    </message>
    <message>
        <source>give exactly one of --pdf, --printer and --dump</source>
        <translation>--pdf、--printer、--dump のどれか一つを指定してください</translation>
    </message>
    <message>
        <source>give exactly one label file</source>
        <translation>ラベルファイルを一つだけ指定してください</translation>
    </message>
    <message>
        <source>give one output only</source>
        <translation>出力先は一つだけ指定してください</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 を読めません: %2</translation>
    </message>
    <message>
        <source>--pdf needs a file name</source>
        <translation>--pdf にはファイル名が必要です</translation>
    </message>
    <message>
        <source>no printer named &quot;%1&quot; (%2)</source>
        <translation>プリンター「%1」はありません（%2）</translation>
    </message>
    <message>
        <source>no printer is installed</source>
        <translation>プリンターが一台も登録されていません</translation>
    </message>
    <message>
        <source>known: %1</source>
        <translation>登録済み: %1</translation>
    </message>
    <message>
        <source>printer &quot;%1&quot;</source>
        <translation>プリンター「%1」</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>warning (printed all the same):
%1</source>
        <translation>警告（このまま印刷しました）:
%1</translation>
    </message>
    <message>
        <source>cannot save the PDF file %1: %2</source>
        <translation>PDFファイル「%1」を保存できません：%2</translation>
    </message>
    <message>
        <source>The file that was there is left as it was.</source>
        <translation>前からあったファイルはそのまま残っています。</translation>
    </message>
    <message>
        <source>Prints one run of labels from LABEL.json (a UTF-8 file with the label&apos;s texts and the print settings) as the print button does: no more labels than the places left from the start place on, and every question answered OK.
Exit status: 0 printed, 1 refused with the reason (nothing printed), 2 bad input (nothing printed), a printer fault or a PDF file not saved.
See kavrel-batch(1) for what LABEL.json holds.</source>
        <translation>LABEL.json（ラベルの文字と印刷の設定を書いた UTF-8 のファイル）のラベルを、印刷ボタンと同じように 1 回分印刷します。印刷枚数は印字位置から後に残る位置の数までとし、確認にはすべて OK と答えます。
終了ステータス: 0 印刷した、1 理由を示して印刷を断った（何も印刷していない）、2 入力の誤り（何も印刷していない）、プリンターの障害または PDF ファイルを保存できなかった。
LABEL.json に書く項目は kavrel-batch(1) を参照してください。</translation>
    </message>
    <message>
        <source>Print the sheet &lt;n&gt; times in one job (1 to %1; default: &quot;sheets&quot; of LABEL.json, else 1).</source>
        <translation>同じシートを 1 回の印刷で &lt;n&gt; 枚印刷する（1～%1。省略時は LABEL.json の &quot;sheets&quot;、それもなければ 1）。</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>--sheets needs a whole number from 1 to %1, got &quot;%2&quot;</source>
        <translation>--sheets には 1～%1 の整数を指定してください（指定値: &quot;%2&quot;）</translation>
    </message>
    <message>
        <source>cannot write the print record to standard output</source>
        <translation>印刷記録を標準出力に書き出せませんでした</translation>
    </message>
    <message>
        <source>With --printer or --print-record: the print record in &lt;folder&gt;/print-log.sqlite (default: the current folder).</source>
        <translation>--printer と --print-record のとき、印刷記録は &lt;folder&gt;/print-log.sqlite にあります（指定しないときは今のフォルダー）。</translation>
    </message>
    <message>
        <source>Write the whole print record to standard output as CSV (UTF-8 with BOM).</source>
        <translation>印刷記録のすべてを CSV（BOM 付きの UTF-8）で標準出力に書き出します。</translation>
    </message>
    <message>
        <source>--print-record takes no label file</source>
        <translation>--print-record にはラベルのファイルを指定しません</translation>
    </message>
    <message>
        <source>it is not a file but a folder, a named pipe or a device</source>
        <translation>ファイルではなく、フォルダー、名前付きパイプまたは装置（デバイス）です</translation>
    </message>
    <message>
        <source>larger than %1 bytes; a label file is far smaller</source>
        <translation>%1 バイトより大きいファイルです（ラベルのファイルはずっと小さいはずです）</translation>
    </message>
</context>
<context>
    <name>LabelJson</name>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>true/false</source>
        <translation>true/false</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>数値</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>文字列</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>配列</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>オブジェクト</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>値なし</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true または false</translation>
    </message>
    <message>
        <source>expected a whole number from %1 to %2, got %3</source>
        <translation>%1 から %2 までの整数が必要ですが、%3 です</translation>
    </message>
    <message>
        <source>unknown field</source>
        <translation>未知の項目です</translation>
    </message>
    <message>
        <source>field &quot;%1&quot;: %2</source>
        <translation>項目「%1」: %2</translation>
    </message>
    <message>
        <source>expected %1, got %2</source>
        <translation>%1 が必要ですが、%2 です</translation>
    </message>
    <message>
        <source>expected an array of row objects, got %1</source>
        <translation>行オブジェクトの配列が必要ですが、%1 です</translation>
    </message>
    <message>
        <source>the table has five rows, got %1</source>
        <translation>表は 5 行までですが、%1 行あります</translation>
    </message>
    <message>
        <source>expected a row object, got %1</source>
        <translation>行オブジェクトが必要ですが、%1 です</translation>
    </message>
    <message>
        <source>table row 1 has no bracket mark</source>
        <translation>表の 1 行目はカッコ書きにできません</translation>
    </message>
    <message>
        <source>not JSON: %1 at byte %2</source>
        <translation>JSON ではありません: %2 バイト目で %1</translation>
    </message>
    <message>
        <source>not a JSON object of label fields</source>
        <translation>ラベル項目の JSON オブジェクトではありません</translation>
    </message>
    <message>
        <source>expected &quot;%1&quot; or &quot;%2&quot;</source>
        <translation>「%1」または「%2」が必要です</translation>
    </message>
    <message>
        <source>give dateText or dateEntry, not both</source>
        <translation>dateText と dateEntry のどちらか一方だけにしてください</translation>
    </message>
</context>
</TS>
