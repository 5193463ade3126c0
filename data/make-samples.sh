#!/usr/bin/env bash
# Writes the sample data files a first start runs on: CP932 bytes, CR LF after every line.
# The texts are kept here in UTF-8; run this after changing them and commit the .data files.
set -euo pipefail
cd "$(dirname "$0")"

# write FILE LINES: one line of stdin per line of the file.
write() {
  local file=$1 lines=$2 tmp
  tmp=$(mktemp)
  cat >"$tmp"
  if [ "$(wc -l <"$tmp")" -ne "$lines" ]; then
    echo "$file: $(wc -l <"$tmp") lines, expected $lines" >&2
    exit 1
  fi
  sed 's/$/\r/' "$tmp" | iconv -f UTF-8 -t CP932 >"$file"
  rm -f "$tmp"
}

# The santi.data and hinsyu.data tails are the seller lines shown when the lists were saved: seller 0.
seller0='有限会社　みのり米穀店
〒000-0001　青葉県若葉市本町１丁目２番３号
TEL 000-111-2222'

write set.data 7 <<'LINES'
0
0
 0 
 0 
 0 
 0 
ブレンド米
LINES

write santi.data 38 <<LINES
国内産
北海道
青森県
岩手県
宮城県
秋田県
山形県
福島県
茨城県
栃木県
群馬県
埼玉県
千葉県
新潟県
富山県
石川県
福井県
長野県
岐阜県
静岡県
愛知県
三重県
滋賀県
京都府
兵庫県
岡山県
広島県
山口県
香川県
愛媛県
福岡県
佐賀県
熊本県
大分県
鹿児島県
$seller0
LINES

write hinsyu.data 38 <<LINES
コシヒカリ
あきたこまち
ひとめぼれ
ななつぼし
つや姫
ゆめぴりか
ヒノヒカリ
はえぬき
まっしぐら
きぬむすめ
キヌヒカリ
夢つくし
ミルキークイーン
青天の霹靂
新之助
銀河のしずく
雪若丸
さがびより
にこまる
彩のかがやき
きらら397
ふっくりんこ
森のくまさん
元気つくし
天のつぶ
風さやか
富富富
いちほまれ
朝日
亀の尾





$seller0
LINES

write namae.data 15 <<LINES
$seller0
㈱稲穂屋
〒000-0002　青葉県若葉市駅前通り４－５
TEL 000-222-3333
髙田精米所
〒000-0003　青葉県緑川町大字中島６７８
TEL 000-333-4444／FAX 000-333-4445
田園ライス販売
〒000-0004　白浜県潮見市港町９－１０
TEL 000-444-5555
お米のさくら屋
〒000-0005　白浜県潮見市桜台１１－１２
TEL 000-555-6666
LINES

write mess1.data 4 <<'LINES'
精米したてのおいしいお米です。
開封後は涼しい所で保存し、お早めにお召し上がりください。
直射日光・高温多湿を避けて保存してください。
契約農家で大切に育てたお米です。
LINES
