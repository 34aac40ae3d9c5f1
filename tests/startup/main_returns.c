/* The value main returns reaches the parent as the exit status. */
int main(void) { return 3; }
