import type { ReactNode } from 'react';

interface AuthStoryProps {
  eyebrow: string;
  heading: string;
  text: string;
  tags?: readonly string[];
}

function AuthStory({ eyebrow, heading, text, tags }: AuthStoryProps) {
  return (
    <section className="auth-story">
      <div className="auth-brand">
        <img src="/quarvo-logo.svg" alt="" width={48} height={48} />
        <div>
          <strong>Q.U.A.R.V.O</strong>
          <span>Tarvani</span>
        </div>
      </div>
      <div className="auth-story-body">
        <span className="eyebrow">{eyebrow}</span>
        <h1>{heading}</h1>
        <p>{text}</p>
        {tags && (
          <ul className="auth-tags">
            {tags.map((tag) => (
              <li key={tag}>{tag}</li>
            ))}
          </ul>
        )}
      </div>
    </section>
  );
}

export function AuthLayout({ story, children }: { story: AuthStoryProps; children: ReactNode }) {
  return (
    <main className="auth-layout">
      <AuthStory {...story} />
      <section className="auth-side">
        <div className="auth-card">{children}</div>
      </section>
    </main>
  );
}
