# Here-documents: expanded, quoted delimiter, tab stripping, into a loop.
name=world
cat <<END
hello $name
sum $((2 + 3))
cmd $(echo sub)
END
cat <<'END'
no $expansion here `at all`
END
cat <<-END
	leading tabs go
		all of them
	END
while read a b; do
    echo "read <$a> <$b>"
done <<END
one two
three four five
END
cat <<A; cat <<B
first
A
second
B
