# bash completion for quillmend-cli: its options, and Glyphs documents
# (.glyphs files) and packages (.glyphspackage folders) as its arguments.

_quillmend_cli() {
  local cur prev words cword
  _init_completion || return

  case $prev in
    -o | --output)
      _filedir
      return
      ;;
    -d | --output-dir)
      _filedir -d
      return
      ;;
    --format)
      COMPREPLY=($(compgen -W 'text github' -- "$cur"))
      return
      ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '--output --output-dir --force --check --verbose
      --json --strict --code-pages --in-place --whole-packages --split-list --format --help
      --version' -- "$cur"))
    return
  fi
  # Documents, packages, and folders on the way to them.
  _filedir '@(glyphs|glyphspackage)'
} &&
  complete -F _quillmend_cli quillmend-cli
