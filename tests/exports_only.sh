#!/bin/sh
# Checks the dynamic symbol table of every module in DIR: exactly Linkage and ImportTable.
dir=$1
count=0
status=0
for f in "$dir"/*.so; do
  [ -e "$f" ] || continue
  count=$((count + 1))
  symbols=$(nm -D --defined-only "$f" | awk '{print $3}' | sort | tr '\n' ' ')
  if [ "$symbols" != "ImportTable Linkage " ]; then
    echo "$f exports: $symbols"
    status=1
  fi
done
[ "$count" -gt 0 ] || { echo "no modules in $dir"; exit 1; }
echo "$count modules export only Linkage and ImportTable"
exit $status
