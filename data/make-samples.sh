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
# Every seller text fits the smallest room it gets, the small size's (name 13 pt, address 9 pt, telephone
# 8 pt in 44 mm); the print check's test runs them on every sheet kind.
seller0='㈲みのり米穀店
青葉県若葉市本町1-2-3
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
青葉県若葉市駅前通4-5
TEL 000-222-3333
髙田精米所
青葉県緑川町中島678
TEL/FAX 000-333-4444
田園ライス販売
白浜県潮見市港町9-10
TEL 000-444-5555
お米のさくら屋
白浜県潮見市桜台11-12
TEL 000-555-6666
LINES

write mess1.data 4 <<'LINES'
精米したてのおいしいお米です。
開封後はお早めにお召し上がりください。
高温多湿を避けて保存してください。
契約農家で大切に育てたお米です。
LINES
