# Japanese has no spaces: let groff break a line between two CJK characters, except before closing and after
# opening punctuation.
use utf8;
my $cjk = qr/[\x{3000}-\x{30FF}\x{3400}-\x{9FFF}\x{FF00}-\x{FFEF}]/;
my $noStart = qr/[、。）」』，．：]/;
my $noEnd = qr/[（「『]/;
while (<>) {
    s/(?<!$noEnd)(?<=$cjk)(?=$cjk)(?!$noStart)/\\:/g unless /^\.TH/;
    print;
}
