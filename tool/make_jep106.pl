#!/usr/bin/perl
# Writes jep106.ids, the JEDEC JEP106 manufacturer identification codes,
# from the vendor table that i2c-tools' decode-dimms carries (Debian package
# i2c-tools). Usage: make_jep106.pl DECODE_DIMMS VERSION OUTPUT
#
# Output lines: bank <TAB> identity byte in hex (with its odd-parity bit)
# <TAB> name. Bank 1 is the first page of the list (no continuation code).
use strict;
use warnings;

my ($source, $version, $output) = @ARGV;
die "usage: $0 DECODE_DIMMS VERSION OUTPUT\n" unless defined $output;

open(my $in, '<', $source) or die "$source: $!\n";
my $text = do { local $/; <$in> };
close($in);

# The table is one Perl list of lists: "@vendors = ( [...], [...], ... );".
$text =~ /^\@vendors\s*=\s*\((.*?)^\);/ms or die "$source: no vendor table\n";
my $table = $1;
my @pages;
while ($table =~ /\[(.*?)\]/gs) {
  my $page = $1;
  my @names;
  while ($page =~ /"((?:[^"\\]|\\.)*)"/g) {
    my $name = $1;
    $name =~ s/\\(.)/$1/g;
    push @names, $name;
  }
  push @pages, \@names;
}
die "$source: vendor table is empty\n" unless @pages;

open(my $out, '>', $output) or die "$output: $!\n";
binmode($out);
print $out "#\n#\tJEDEC JEP106 manufacturer identification codes\n#\n";
print $out "#\tVersion: $version\n";
print $out "#\tGenerated from the vendor table of i2c-tools' decode-dimms.\n#\n";
print $out "# Syntax: bank<TAB>identity byte (hex, odd parity bit included)<TAB>name\n\n";
for my $bank (0 .. $#pages) {
  my @names = @{$pages[$bank]};
  for my $i (0 .. $#names) {
    my $code = $i + 1;
    my $ones = unpack('%32b*', pack('C', $code));
    $code |= 0x80 if $ones % 2 == 0;
    printf $out "%d\t%02X\t%s\n", $bank + 1, $code, $names[$i];
  }
}
close($out) or die "$output: $!\n";
