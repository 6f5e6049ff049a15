# Sourced by scripts/test and scripts/test-sanitized before they run the tests. With
# TENDRA_TEST_LOCALE set (as .ci/run sets it), the tests run under that locale alone, whatever
# the machine or the caller sets: LANG and LC_ALL name it, and no other locale or language
# variable is left to override it. A locale the machine has not generated fails at once, where
# the tests would otherwise run quietly under the C locale.
if [ -n "${TENDRA_TEST_LOCALE:-}" ]; then
    if ! locale -a 2>/dev/null | sed 's/utf8$/UTF-8/' | grep -qixF "$TENDRA_TEST_LOCALE"; then
        echo "The locale $TENDRA_TEST_LOCALE is not generated on this machine (scripts/setup generates ja_JP.UTF-8 and de_DE.UTF-8)." >&2
        exit 1
    fi
    unset LANGUAGE LC_CTYPE LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY LC_MESSAGES LC_PAPER LC_NAME \
          LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT LC_IDENTIFICATION
    export LANG="$TENDRA_TEST_LOCALE" LC_ALL="$TENDRA_TEST_LOCALE"
    echo "Running the tests under the locale $LANG"
fi
