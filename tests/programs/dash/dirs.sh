# cd, pwd and umask.
cd "$TMPDIR"
mkdir -p d1/d2
cd d1/d2; echo "${PWD#$TMPDIR}"
cd ..; pwd | sed "s|^$TMPDIR||"
cd - > /dev/null; echo "${PWD#$TMPDIR}"
cd "$TMPDIR"
echo "${OLDPWD#$TMPDIR}"
cd /nonexistent 2>/dev/null || echo "cd refused"
umask 022; umask
umask 077; : > private; ls -l private | cut -c1-10
umask -S
umask 0022
mkdir made; ls -ld made | cut -c1-10
