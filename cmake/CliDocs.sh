#!/usr/bin/env bash
# Writes the manual page and the bash completion of jukora-catalog from the
# command's own usage text (`help` and `help COMMAND`), so neither can drift
# from what the command says of itself.
#   cmake/CliDocs.sh CLI MAN_TEMPLATE MAN_OUT COMPLETION_OUT VERSION
set -euo pipefail
cli=$1 template=$2 man_out=$3 completion_out=$4 version=$5
export LC_ALL=C QT_QPA_PLATFORM=offscreen

# The usage text as one table: COMMAND, KIND, NAMES, VALUE, TEXT apart by
# the unit separator (a tab would let empty fields run together),
# KIND one of global, usage, summary, option, argument. Wrapped descriptions
# are joined again.
table() {
  "$cli" help | awk 'NR == 1 {
      line = $0
      while (match(line, /\[--[a-z-]+ [A-Z]+\]/)) {
        split(substr(line, RSTART + 1, RLENGTH - 2), part, " ")
        printf "-\037global\037%s\037%s\037\n", part[1], part[2]
        line = substr(line, RSTART + RLENGTH)
      }
    }'
  local name
  for name in $("$cli" help | awk 'NR > 1 && /^  [a-z]/ { print $1 }' | uniq); do
    "$cli" help "$name" | awk -v cmd="$name" '
      function flush() { if (kind != "") printf "%s\037%s\037%s\037%s\037%s\n", cmd, kind, names, value, text; kind = "" }
      NR == 1 { sub(/^usage: [^ ]+ [^ ]+ ?/, ""); printf "%s\037usage\037\037\037%s\n", cmd, $0; next }
      section == "" && /^       [^ ]/ { sub(/^ +[^ ]+ [^ ]+ ?/, ""); printf "%s\037usage\037\037\037%s\n", cmd, $0; next }
      section == "" && NF > 0 { printf "%s\037summary\037\037\037%s\n", cmd, $0; section = "summary"; next }
      /^Options:$/ { flush(); section = "option"; next }
      /^Arguments:$/ { flush(); section = "argument"; next }
      NF == 0 { flush(); next }
      /^  [^ ]/ && (section == "option" || section == "argument") {
        flush()
        line = substr($0, 3)
        split(line, half, /  +/)
        left = half[1]; text = substr(line, length(left) + 1); sub(/^ +/, "", text)
        value = ""
        if (match(left, / <[^>]+>$/)) { value = substr(left, RSTART + 2, RLENGTH - 3); left = substr(left, 1, RSTART - 1) }
        gsub(/, /, ",", left)
        kind = section; names = left
        next
      }
      /^   +[^ ]/ && kind != "" { line = $0; sub(/^ +/, "", line); text = text " " line; next }
      END { flush() }'
  done
}

rows=$(table)
[ -n "$rows" ] || { echo "$0: $cli printed no usage text" >&2; exit 1; }

# --- the manual page -------------------------------------------------------

# Text for roff: backslashes kept, minus signs as such, no line that starts
# with a control character.
roff() { sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\([.']\)/\\\\\&\1/"; }
# A synopsis: the placeholders (upper-case words) in italics.
placeholders() { roff | sed -E 's/\b([A-Z][A-Z0-9]*)\b/\\fI\1\\fR/g'; }
# A summary as a sentence.
sentence() { sed -E 's/^(.)/\u\1/; s/([^.])$/\1./' | roff; }

commands_roff() {
  local cmd kind names value text
  local last=""
  while IFS=$'\037' read -r cmd kind names value text; do
    [ "$cmd" = - ] && continue
    case $kind in
    usage)
      # A synopsis line is neither hyphenated nor stretched.
      if [ "$cmd" != "$last" ]; then
        printf '.SS %s\n.ad l\n' "$cmd"
        last=$cmd
      else
        printf '.br\n'
      fi
      printf '.B jukora\\-catalog %s\n' "$(printf '%s' "$cmd" | roff)"
      [ -n "$text" ] && printf '%s\n' "$text" | placeholders
      ;;
    summary)
      printf '.ad\n.PP\n'
      printf '%s\n' "$text" | sentence
      ;;
    option | argument)
      [ "$names" = "-h,--help" ] && continue
      printf '.TP\n'
      if [ "$kind" = argument ]; then
        printf '.I %s\n' "$(printf '%s' "$names" | roff)"
      elif [ -n "$value" ]; then
        printf '.BI "%s " %s\n' "$(printf '%s' "$names" | sed 's/,/, /g' | roff)" "$(printf '%s' "$value" | roff)"
      else
        printf '.B "%s"\n' "$(printf '%s' "$names" | sed 's/,/, /g' | roff)"
      fi
      printf '%s\n' "$text" | roff
      ;;
    esac
  done <<<"$rows"
}

{
  while IFS= read -r line; do
    if [ "$line" = "@COMMANDS@" ]; then
      commands_roff
    else
      printf '%s\n' "${line//@VERSION@/$version}"
    fi
  done <"$template"
} >"$man_out.tmp"
mv -f "$man_out.tmp" "$man_out"

# --- the bash completion ---------------------------------------------------

# What a value is completed with, by the placeholder that names it.
value_kind() {
  case $1 in
  --printer) echo printer ;;
  --sort) echo sort ;;
  --to) echo folder ;;
  *)
    case $2 in
    FILE* | FROM | TO) echo file ;;
    FOLDER) echo folder ;;
    COMMAND) echo command ;;
    *) echo none ;;
    esac
    ;;
  esac
}

completion() {
  local cmd kind names value text name
  local commands globals="" global_values=""
  commands=$(awk -F'\037' '$2 == "usage" { print $1 }' <<<"$rows" | uniq | tr '\n' ' ')
  declare -A options=() values=() arguments=()
  while IFS=$'\037' read -r cmd kind names value text; do
    case $kind in
    global)
      globals+=" $names"
      global_values+=" $names=$(value_kind "$names" "$value")"
      ;;
    option)
      for name in ${names//,/ }; do
        [[ $name == --* ]] || continue
        options[$cmd]+=" $name"
        [ -n "$value" ] && values[$cmd]+=" $name=$(value_kind "$name" "$value")"
      done
      ;;
    argument)
      arguments[$cmd]+=" $(value_kind "" "$names")"
      ;;
    esac
  done <<<"$rows"

  cat <<EOF
# bash completion for jukora-catalog $version, written from its usage text.
# shellcheck shell=bash

# The kind of value an option takes in a command: file, folder, printer,
# sort, command or none; empty for an option without a value.
_jukora_catalog_value_kind()
{
    local entry
    case \$1 in
EOF
  printf '        -)\n            for entry in%s; do\n' "$global_values"
  printf '                [ "${entry%%%%=*}" = "$2" ] && { echo "${entry#*=}"; return; }\n'
  printf '            done ;;\n'
  for cmd in $commands; do
    [ -n "${values[$cmd]:-}" ] || continue
    printf '        %s)\n            for entry in%s; do\n' "$cmd" "${values[$cmd]}"
    printf '                [ "${entry%%%%=*}" = "$2" ] && { echo "${entry#*=}"; return; }\n'
    printf '            done ;;\n'
  done
  cat <<EOF
    esac
}

_jukora_catalog_complete_value()
{
    local cur=\$2
    case \$1 in
    file) mapfile -t COMPREPLY < <(compgen -f -- "\$cur") ; compopt -o filenames 2>/dev/null ;;
    folder) mapfile -t COMPREPLY < <(compgen -d -- "\$cur") ; compopt -o filenames 2>/dev/null ;;
    printer) mapfile -t COMPREPLY < <(compgen -W "\$(LC_ALL=C lpstat -e 2>/dev/null)" -- "\$cur") ;;
    sort) mapfile -t COMPREPLY < <(compgen -W "1 2 3 4 5 6 7 8 9" -- "\$cur") ;;
    command) mapfile -t COMPREPLY < <(compgen -W "$commands" -- "\$cur") ;;
    *) COMPREPLY=() ;;
    esac
}

_jukora_catalog()
{
    local cur=\${COMP_WORDS[COMP_CWORD]}
    local i=1 command="" kind positional=0
    COMPREPLY=()
    # The global options come first, each with its value.
    while [ \$i -lt \$COMP_CWORD ]; do
        case \${COMP_WORDS[i]} in
        --*) i=\$((i + 2)) ;;
        *) command=\${COMP_WORDS[i]}; break ;;
        esac
    done
    if [ \$i -gt \$COMP_CWORD ]; then
        kind=\$(_jukora_catalog_value_kind - "\${COMP_WORDS[COMP_CWORD - 1]}")
        _jukora_catalog_complete_value "\$kind" "\$cur"
        return
    fi
    if [ -z "\$command" ]; then
        case \$cur in
        -*) mapfile -t COMPREPLY < <(compgen -W "$globals --help" -- "\$cur") ;;
        *) mapfile -t COMPREPLY < <(compgen -W "$commands" -- "\$cur") ;;
        esac
        return
    fi
    # Within the command: the value of the option before, its options, or
    # its next argument.
    local j=\$((i + 1)) word
    while [ \$j -lt \$COMP_CWORD ]; do
        word=\${COMP_WORDS[j]}
        if [[ \$word == --* ]]; then
            [ -n "\$(_jukora_catalog_value_kind "\$command" "\$word")" ] && j=\$((j + 1))
        else
            positional=\$((positional + 1))
        fi
        j=\$((j + 1))
    done
    if [ \$j -gt \$COMP_CWORD ]; then
        kind=\$(_jukora_catalog_value_kind "\$command" "\${COMP_WORDS[COMP_CWORD - 1]}")
        _jukora_catalog_complete_value "\$kind" "\$cur"
        return
    fi
    if [[ \$cur == -* ]]; then
        case \$command in
EOF
  for cmd in $commands; do
    printf '        %s) mapfile -t COMPREPLY < <(compgen -W "%s" -- "$cur") ;;\n' "$cmd" "${options[$cmd]# }"
  done
  cat <<EOF
        esac
        return
    fi
    local args=()
    case \$command in
EOF
  for cmd in $commands; do
    [ -n "${arguments[$cmd]:-}" ] && printf '    %s) args=(%s) ;;\n' "$cmd" "${arguments[$cmd]# }"
  done
  cat <<EOF
    esac
    [ \$positional -lt \${#args[@]} ] && _jukora_catalog_complete_value "\${args[positional]}" "\$cur"
}
complete -F _jukora_catalog jukora-catalog
EOF
}

completion >"$completion_out.tmp"
mv -f "$completion_out.tmp" "$completion_out"
